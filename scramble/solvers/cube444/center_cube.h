#pragma once
// The 24 centre pieces of a 4x4x4 cube by colour: U 0..3, D 4..7, F 8..11,
// B 12..15, R 16..19, L 20..23, each face's four clockwise from the top left
// as the facelet net shows it.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Cube444 {

class CenterCube {
 public:
  std::array<std::int8_t, 24> Ct = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                    3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

  // For 3x3x3 face k (U R F D L B), the 4x4x4 face in this numbering.
  static constexpr std::array<std::int8_t, 6> center333Map = {0, 4, 2, 1, 5, 3};

  CenterCube() = default;
  // A random arrangement: for i = 0..22, j = i + Next(24 - i) (always drawn);
  // positions i and j are exchanged when their colours differ.
  explicit CenterCube(Utils::RandomRef r);
  explicit CenterCube(const std::vector<int>& moveseq);

  void Copy(const CenterCube& c) { *this = c; }
  void Move(int m);
  // Throws std::runtime_error "Unsolved Center" when a face shows two colours.
  void Fill333Facelet(std::span<char, 54> facelet) const;
  bool operator==(const CenterCube&) const = default;
};

}  // namespace Skarn::Solvers::Cube444
