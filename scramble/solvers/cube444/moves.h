#pragma once
// Numbering of the 4x4x4 solver: faces and colours, the 36 moves and their
// names, the move subsets of phases 2 and 3, and which move may follow which.

#include <array>
#include <cstddef>
#include <string_view>

#include "scramble/solvers/cube_numbering.h"

namespace Skarn::Solvers::Cube444 {

namespace moves_detail {

constexpr std::array<std::array<bool, 36>, 37> Following() {
  std::array<std::array<bool, 36>, 37> ck{};
  for (int i = 0; i < 36; ++i) {
    for (int j = 0; j < 36; ++j) ck[i][j] = i / 3 == j / 3 || (i / 3 % 3 == j / 3 % 3 && j < i);
  }
  return ck;
}

template <std::size_t N>
constexpr std::array<int, 37> Inverse(const std::array<int, N>& std) {
  std::array<int, 37> inv{};
  for (std::size_t i = 0; i < N; ++i) inv[static_cast<std::size_t>(std[i])] = static_cast<int>(i);
  return inv;
}

// The relation of Following() in the numbering of a phase's move list.
template <std::size_t N>
constexpr std::array<std::array<bool, N - 1>, N> Restrict(const std::array<int, N>& std) {
  const auto ck = Following();
  std::array<std::array<bool, N - 1>, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j + 1 < N; ++j) {
      out[i][j] = ck[static_cast<std::size_t>(std[i])][static_cast<std::size_t>(std[j])];
    }
  }
  return out;
}

template <std::size_t Rows, std::size_t Cols>
constexpr std::array<int, Cols> Skip(const std::array<std::array<bool, Cols>, Rows>& ck) {
  std::array<int, Cols> skip{};
  for (std::size_t i = 0; i < Cols; ++i) {
    std::size_t j = i;
    while (j < Cols && ck[i][j]) ++j;
    skip[i] = j < Cols ? static_cast<int>(j) - 1 : static_cast<int>(Cols);
  }
  return skip;
}

inline constexpr std::array<int, 29> kMove2std = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                  10, 11, 12, 13, 14, 15, 16, 17, 19, 21,
                                                  22, 23, 25, 28, 30, 31, 32, 34, 36};
inline constexpr std::array<int, 21> kMove3std = {0,  1,  2,  4,  6,  7,  8,  9,  10, 11, 13,
                                                  15, 16, 17, 19, 22, 25, 28, 31, 34, 36};

}  // namespace moves_detail

class Moves : public CubeNumbering {
 public:
  // Faces and colours; colour / 2 is the axis (0 U/D, 1 F/B, 2 R/L).
  static constexpr int U = 0, D = 1, F = 2, B = 3, R = 4, L = 5;

  // The 3x3x3 facelets U1..B9 and outer turns Ux1..Bx3 come from
  // CubeNumbering. Move m turns face group m / 3 (U R F D L B, then the
  // wide u r f d l b) by power m % 3 + 1 (quarter, half, counter-clockwise
  // quarter).
  static constexpr int ux1 = 18, ux2 = 19, ux3 = 20, rx1 = 21, rx2 = 22, rx3 = 23, fx1 = 24,
                       fx2 = 25, fx3 = 26, dx1 = 27, dx2 = 28, dx3 = 29, lx1 = 30, lx2 = 31,
                       lx3 = 32, bx1 = 33, bx2 = 34, bx3 = 35;
  static constexpr int N_MOVES = 36;
  static constexpr int eom = 36;  // no previous move

  // Three characters each; the padding is part of the written text.
  static constexpr std::array<std::string_view, N_MOVES> Move2str = {
      "U  ", "U2 ", "U' ", "R  ", "R2 ", "R' ", "F  ", "F2 ", "F' ", "D  ", "D2 ", "D' ",
      "L  ", "L2 ", "L' ", "B  ", "B2 ", "B' ", "Uw ", "Uw2", "Uw'", "Rw ", "Rw2", "Rw'",
      "Fw ", "Fw2", "Fw'", "Dw ", "Dw2", "Dw'", "Lw ", "Lw2", "Lw'", "Bw ", "Bw2", "Bw'"};

  // Phase-2 and phase-3 move indices to move numbers; the last entry is eom.
  static constexpr std::array<int, 29> Move2std = moves_detail::kMove2std;
  static constexpr std::array<int, 21> Move3std = moves_detail::kMove3std;
  // Move number to phase-2 / phase-3 index (0 for moves outside the phase).
  static constexpr std::array<int, 37> std2move = moves_detail::Inverse(moves_detail::kMove2std);
  static constexpr std::array<int, 37> std3move = moves_detail::Inverse(moves_detail::kMove3std);

  // Ckmv[i][j]: move j may not follow move i (same face group, or same axis
  // with j < i). Row eom allows everything.
  static constexpr std::array<std::array<bool, 36>, 37> Ckmv = moves_detail::Following();
  static constexpr std::array<std::array<bool, 28>, 29> Ckmv2 =
      moves_detail::Restrict(moves_detail::kMove2std);
  static constexpr std::array<std::array<bool, 20>, 21> Ckmv3 =
      moves_detail::Restrict(moves_detail::kMove3std);

  // skipAxis[i]: the last index of i's face group (one before the first
  // index >= i that row i allows), or the row length.
  static constexpr std::array<int, 36> skipAxis = moves_detail::Skip(moves_detail::Following());
  static constexpr std::array<int, 28> SkipAxis2 =
      moves_detail::Skip(moves_detail::Restrict(moves_detail::kMove2std));
  static constexpr std::array<int, 20> SkipAxis3 =
      moves_detail::Skip(moves_detail::Restrict(moves_detail::kMove3std));
};

}  // namespace Skarn::Solvers::Cube444
