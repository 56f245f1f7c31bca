#pragma once
// Phase-2 coordinates: rl (0..69) places the R/L centres among their eight
// positions, relative to the colour at position 23, with the edge parity in
// its low bit; ct (0..6434) places the U/D centres against the F/B centres
// among positions 0..15.

#include <array>
#include <cstdint>
#include <vector>

#include "scramble/solvers/cube444/center_cube.h"

namespace Skarn::Solvers::Cube444 {

struct Center2Tables {
  static constexpr int N_RL = 70;
  static constexpr int N_CT = 6435;
  static constexpr int N_MOVES2 = 28;

  std::array<std::array<std::uint8_t, N_MOVES2>, N_RL> Rlmv{};
  std::vector<std::array<std::uint16_t, N_MOVES2>> Ctmv;
  std::array<std::array<std::uint8_t, 16>, N_RL> rlrot{};
  std::vector<std::array<std::uint16_t, 16>> ctrot;
  std::vector<std::int8_t> Ctprun;  // by ct * 70 + rl

  std::size_t Bytes() const;
};

class Center2 {
 public:
  // Moves that change the edge parity: Rw, Rw', Lw, Lw'.
  static constexpr std::array<int, 36> pmv = [] {
    std::array<int, 36> p{};
    p[21] = p[23] = p[30] = p[32] = 1;
    return p;
  }();
  // The rl values of a solved phase 2 (at ct 0).
  static constexpr std::array<int, 6> kGoals = {0, 18, 28, 46, 54, 56};

  std::array<int, 8> rl{};   // colours at positions 16..23
  std::array<int, 16> ct{};  // axes at positions 0..15
  int parity = 0;

  Center2() = default;
  explicit Center2(const CenterCube& c) { Set(c, 0); }
  void Set(const CenterCube& c, int edgeParity);

  int Getrl() const;
  void Setrl(int idx);
  int Getct() const;
  void Setct(int idx);
  // Only phase-2 moves keep the two groups apart.
  void Move(int m);
  // 0: y2, 1: x, 2: the left-right mirror; others nothing.
  void Rot(int r);

  static void Init(Center2Tables& t);
};

}  // namespace Skarn::Solvers::Cube444
