#pragma once
// The 3x3x3 numbering that the 3x3x3 and 4x4x4 solvers share: facelets and
// outer-layer moves.

namespace Skarn::Solvers {

struct CubeNumbering {
  // Facelets in the order of the facelet string: faces U R F D L B, each
  // face row by row.
  static constexpr int U1 = 0, U2 = 1, U3 = 2, U4 = 3, U5 = 4, U6 = 5, U7 = 6, U8 = 7, U9 = 8;
  static constexpr int R1 = 9, R2 = 10, R3 = 11, R4 = 12, R5 = 13, R6 = 14, R7 = 15, R8 = 16,
                       R9 = 17;
  static constexpr int F1 = 18, F2 = 19, F3 = 20, F4 = 21, F5 = 22, F6 = 23, F7 = 24, F8 = 25,
                       F9 = 26;
  static constexpr int D1 = 27, D2 = 28, D3 = 29, D4 = 30, D5 = 31, D6 = 32, D7 = 33, D8 = 34,
                       D9 = 35;
  static constexpr int L1 = 36, L2 = 37, L3 = 38, L4 = 39, L5 = 40, L6 = 41, L7 = 42, L8 = 43,
                       L9 = 44;
  static constexpr int B1 = 45, B2 = 46, B3 = 47, B4 = 48, B5 = 49, B6 = 50, B7 = 51, B8 = 52,
                       B9 = 53;

  // Outer-layer moves: 3 * face + (power - 1), faces U R F D L B, power 1
  // a clockwise quarter turn, 2 a half turn, 3 a counter-clockwise quarter.
  static constexpr int Ux1 = 0, Ux2 = 1, Ux3 = 2, Rx1 = 3, Rx2 = 4, Rx3 = 5, Fx1 = 6, Fx2 = 7,
                       Fx3 = 8, Dx1 = 9, Dx2 = 10, Dx3 = 11, Lx1 = 12, Lx2 = 13, Lx3 = 14, Bx1 = 15,
                       Bx2 = 16, Bx3 = 17;
};

}  // namespace Skarn::Solvers
