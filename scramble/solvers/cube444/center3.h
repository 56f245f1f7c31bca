#pragma once
// Phase-3 coordinate (0..29399): the centres within their own axis, one bit
// of colour per position for U/D, F/B and R/L, with a parity bit.

#include <array>
#include <cstdint>
#include <vector>

#include "scramble/solvers/cube444/center_cube.h"

namespace Skarn::Solvers::Cube444 {

struct Center3Tables {
  static constexpr int N_CT = 29400;
  static constexpr int N_MOVES3 = 20;

  std::vector<std::array<std::uint16_t, N_MOVES3>> Ctmove;
  std::vector<std::int8_t> Prun;

  std::size_t Bytes() const;
};

class Center3 {
 public:
  // Phase-3 moves that change the parity: the six wide half turns.
  static constexpr std::array<int, 20> pmove = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
  static constexpr std::array<int, 12> rl2std = {0, 9, 14, 23, 27, 28, 41, 42, 46, 55, 60, 69};
  static constexpr std::array<int, 70> std2rl = [] {
    std::array<int, 70> s{};
    for (std::size_t i = 0; i < rl2std.size(); ++i)
      s[static_cast<std::size_t>(rl2std[i])] = static_cast<int>(i);
    return s;
  }();

  std::array<int, 8> ud{}, fb{}, rl{};
  int parity = 0;

  void Set(const CenterCube& c, int parity);
  int Getct() const;
  void Setct(int idx);
  // Phase-3 index m.
  void Move(int m);

  static void Init(Center3Tables& t);
};

}  // namespace Skarn::Solvers::Cube444
