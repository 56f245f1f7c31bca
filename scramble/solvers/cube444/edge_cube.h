#pragma once
// The 24 edge pieces (wings) of a 4x4x4 cube. Position i shows its piece's
// colour on the 3x3x3 edge facelet EdgeMap[i]; pieces e and e + 12 make up
// the pair of 3x3x3 edge e % 12.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Cube444 {

class EdgeCube {
 public:
  std::array<std::int8_t, 24> Ep = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

  // Colours of each pair: first the one piece e shows, then piece e + 12.
  static constexpr std::int8_t edgeColor[12][2] = {{2, 0}, {5, 0}, {3, 0}, {4, 0}, {3, 1}, {5, 1},
                                                   {2, 1}, {4, 1}, {2, 5}, {3, 5}, {3, 4}, {2, 4}};
  static constexpr std::array<std::int8_t, 24> EdgeMap = {
      19, 37, 46, 10, 52, 43, 25, 16, 21, 50, 48, 23, 7, 3, 1, 5, 34, 30, 28, 32, 41, 39, 14, 12};

  EdgeCube() = default;
  // A random arrangement: for i = 0..22, k = Next(24 - i) and a nonzero k
  // exchanges positions i and i + k.
  explicit EdgeCube(Utils::RandomRef r);
  explicit EdgeCube(const std::vector<int>& moveseq);

  void Copy(const EdgeCube& c) { *this = c; }
  void Move(int m);
  int GetParity() const;
  // The first twelve positions hold one piece of each pair and an even
  // number of pieces above 11.
  bool CheckEdge() const;
  void Fill333Facelet(std::span<char, 54> facelet) const;
  bool operator==(const EdgeCube&) const = default;
};

}  // namespace Skarn::Solvers::Cube444
