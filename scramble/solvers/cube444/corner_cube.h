#pragma once
// The eight corners of a 4x4x4 cube, coded as the 3x3x3 solver codes them
// (positions URF UFL ULB UBR DFR DLF DBL DRB, twists 0..2).

#include <array>
#include <cstdint>
#include <span>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Cube444 {

class CornerCube {
 public:
  std::array<std::int8_t, 8> cp = {0, 1, 2, 3, 4, 5, 6, 7};
  std::array<std::int8_t, 8> co = {};

  CornerCube() = default;
  CornerCube(int cperm, int twist);
  // Draws the permutation (Next(40320)), then the twist (Next(2187)).
  explicit CornerCube(Utils::RandomRef r);

  void Copy(const CornerCube& c) { *this = c; }
  void SetCPerm(int idx);
  void SetTwist(int twist);
  // Corners turn with the outer turn of the same face: m % 18.
  void Move(int m);
  int GetParity() const;
  // prod = a, then b.
  static void CornMult(const CornerCube& a, const CornerCube& b, CornerCube& prod);
  void Fill333Facelet(std::span<char, 54> facelet) const;
  bool operator==(const CornerCube&) const = default;
};

}  // namespace Skarn::Solvers::Cube444
