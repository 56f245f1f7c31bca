#pragma once
// Cube-shaped Square-1 positions for the second phase: the order of the
// eight edges and of the eight corners, each a permutation code 0..40319,
// with their move and pruning tables.

#include <array>
#include <cstdint>
#include <span>

#include "scramble/solvers/cube333/util.h"

namespace Skarn::Solvers::Square1 {

class Square {
 public:
  static constexpr int N_PERM = 40320;

  static constexpr std::array<int, 8> Fact = {1, 1, 2, 6, 24, 120, 720, 5040};
  static constexpr const auto& Cnk = Cube333::Util::Cnk;

  // Edges (top four in slot order, then the bottom four) and corners.
  int Edgeperm = 0;
  int Cornperm = 0;
  // True when a corner, not an edge, starts the top (bottom) ring.
  bool TopEdgeFirst = false;
  bool BotEdgeFirst = false;
  int Ml = 0;

  // Permutation tables shared by edges and corners, and the distance of
  // each permutation << 1 | middle layer to 0, 0.
  struct Tables {
    std::array<std::uint16_t, N_PERM> TwistMove{};
    std::array<std::uint16_t, N_PERM> TopMove{};
    std::array<std::uint16_t, N_PERM> BottomMove{};
    std::array<std::int8_t, 2 * N_PERM> SquarePrun{};

    void Init();
  };

  // Lehmer code of eight values 0..7, first element most significant.
  static int Get8Perm(std::span<const std::int8_t, 8> arr);
  static void Set8Perm(std::span<std::int8_t, 8> arr, int idx);
  // Which four of the eight places hold values 4..7 (0..69).
  static int Get8Comb(std::span<const std::int8_t, 8> arr);
};

}  // namespace Skarn::Solvers::Square1
