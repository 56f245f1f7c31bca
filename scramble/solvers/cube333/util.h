#pragma once
// Fixed data and combinatorial routines of the 3x3x3 solver: facelet maps,
// move names, binomials, permutation and combination codes, and the
// conversion between facelets and pieces.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scramble/solvers/cube_numbering.h"

namespace Skarn::Solvers::Cube333 {

class CubieCube;

class Util : public CubeNumbering {
 public:
  // Faces; a face's axis is its number mod 3.
  static constexpr int U = 0, R = 1, F = 2, D = 3, L = 4, B = 5;
  // Facelets U1..B9 and moves Ux1..Bx3 come from CubeNumbering.

  // Corner and edge positions (and pieces).
  static constexpr int URF = 0, UFL = 1, ULB = 2, UBR = 3, DFR = 4, DLF = 5, DBL = 6, DRB = 7;
  static constexpr int UR = 0, UF = 1, UL = 2, UB = 3, DR = 4, DF = 5, DL = 6, DB = 7, FR = 8,
                       FL = 9, BL = 10, BR = 11;

  // Facelets of each corner position (U/D facelet first, then clockwise)
  // and of each edge position.
  static constexpr std::int8_t CornerFacelet[8][3] = {{U9, R1, F3}, {U7, F1, L3}, {U1, L1, B3},
                                                      {U3, B1, R3}, {D3, F9, R7}, {D1, L9, F7},
                                                      {D7, B9, L7}, {D9, R9, B7}};
  static constexpr std::int8_t EdgeFacelet[12][2] = {{U6, R2}, {U8, F2}, {U4, L2}, {U2, B2},
                                                     {D6, R8}, {D2, F8}, {D4, L8}, {D8, B8},
                                                     {F6, R4}, {F4, L6}, {B6, L4}, {B4, R6}};

  static constexpr std::array<std::string_view, 18> Move2str = {"U", "U2", "U'", "R", "R2", "R'",
                                                                "F", "F2", "F'", "D", "D2", "D'",
                                                                "L", "L2", "L'", "B", "B2", "B'"};
  // Phase-2 move number to move number, and back (0 for non-phase-2 moves).
  static constexpr std::array<int, 10> Ud2std = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
  static constexpr std::array<int, 18> Std2ud = {0, 1, 2, 0, 3, 0, 0, 4, 0,
                                                 5, 6, 7, 0, 8, 0, 0, 9, 0};

  static constexpr std::array<std::array<int, 12>, 12> Cnk = [] {
    std::array<std::array<int, 12>, 12> c{};
    for (int i = 0; i < 12; ++i) {
      c[i][0] = c[i][i] = 1;
      for (int j = 1; j < i; ++j) c[i][j] = c[i - 1][j - 1] + c[i - 1][j];
    }
    return c;
  }();
  static constexpr std::array<int, 13> Fact = [] {
    std::array<int, 13> f{};
    f[0] = 1;
    for (int i = 0; i < 12; ++i) f[i + 1] = f[i] * (i + 1);
    return f;
  }();

  // Ckmv2[i][j]: phase-2 move j may not follow phase-2 move i (row 10: no
  // previous move).
  static constexpr std::array<std::array<bool, 10>, 11> Ckmv2 = [] {
    std::array<std::array<bool, 10>, 11> ck{};
    for (int i = 0; i < 10; ++i) {
      const int fi = Ud2std[i] / 3;
      for (int j = 0; j < 10; ++j) {
        const int fj = Ud2std[j] / 3;
        ck[i][j] = fi == fj || (fi % 3 == fj % 3 && Ud2std[j] <= Ud2std[i]);
      }
    }
    return ck;
  }();

  // Product of two permutations of four elements, by their codes.
  static const std::array<std::array<int, 24>, 24> PermMult;

  // The move number of a name from Move2str; empty for anything else.
  static std::optional<int> Str2move(std::string_view name);

  // Lehmer code, first element most significant.
  static int GetNPerm(std::span<const std::int8_t> arr, int n);
  static void SetNPerm(std::span<std::int8_t> arr, int idx, int n);
  // Parity of the permutation with code idx.
  static int GetNParity(int idx, int n);
  static int Get8Perm(std::span<const std::int8_t> arr);
  static void Set8Perm(std::span<std::int8_t> arr, int idx);
  // Where the four edges of group `mask` (0, 4 or 8) sit and their order:
  // perm << 9 | comb, 0 when they are home.
  static int GetComb(std::span<const std::int8_t> arr, int mask);
  static void SetComb(std::span<std::int8_t> arr, int idx, int mask);
  // Of eight pieces in eight places: which four places hold pieces 0..3
  // (0..69, 0 when they are home), plus 70 for an odd permutation.
  static int GetCombP8(std::span<const std::int8_t, 8> arr);
  // An arrangement with that code.
  static void SetCombP8(std::span<std::int8_t, 8> arr, int idx);
  // Index of key in an ascending table, 0xFFFF when absent.
  static int BinarySearch(std::span<const std::uint16_t> arr, int key);

  // f: 54 face numbers by facelet. A position whose colours match no piece
  // gets a piece number out of range, which CubieCube::Verify reports.
  static void ToCubieCube(std::span<const std::int8_t, 54> f, CubieCube& ccRet);
  static std::string ToFaceCube(const CubieCube& cc);

  // What a solve reads from its input, shared by the search and its plain
  // build. ReadFacelets: the stickers as face numbers into f and their cube
  // into cc; 0 for a solvable cube, -1 for a text that is not nine stickers
  // of each centre colour, else CubieCube::Verify's code.
  static int ReadFacelets(std::string_view facelets, std::span<std::int8_t, 54> f, CubieCube& cc);
  // The axis restrictions as the search stores them (-1 for none); false,
  // with the stores set as far as they got, when one is not a move name of a
  // clockwise quarter turn.
  static bool ReadAxisRestrictions(std::optional<std::string_view> first,
                                   std::optional<std::string_view> last, int& firstAxis,
                                   int& lastAxis);
  // a + b, held at the ends of the range instead of overflowing.
  static std::int64_t SaturatedSum(std::int64_t a, std::int64_t b);
};

}  // namespace Skarn::Solvers::Cube333
