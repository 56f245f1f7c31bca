#include "scramble/solvers/cube444/center3.h"

#include "scramble/solvers/cube444/centre_coords.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {

using centre_coords::Comb;
using centre_coords::Distances;
using centre_coords::MoveSplit;
using centre_coords::SetComb;

std::size_t Center3Tables::Bytes() const { return Ctmove.size() * sizeof(Ctmove[0]) + Prun.size(); }

void Center3::Set(const CenterCube& c, int edgeParity) {
  const int a = c.Ct[0], b = c.Ct[8], d = c.Ct[16];
  const int s = (b < a ? 1 : 0) ^ (d < b ? 1 : 0) ^ (d < a ? 1 : 0);
  for (std::size_t i = 0; i < 8; ++i) {
    ud[i] = 1 - (c.Ct[i] & 1);
    fb[i] = 1 - (c.Ct[8 + i] & 1);
    rl[i] = s ^ 1 ^ (c.Ct[16 + i] & 1);
  }
  parity = s ^ edgeParity;
}

int Center3::Getct() const {
  const int u = Comb(6, 4, [this](int i) { return ud[static_cast<std::size_t>(i)] != ud[7]; });
  const int f = Comb(6, 4, [this](int i) { return fb[static_cast<std::size_t>(i)] != fb[7]; });
  const int ref = ud[7] ^ fb[7];
  const int q = Comb(7, 4, [this, ref](int i) { return rl[static_cast<std::size_t>(i)] != ref; });
  return parity + 2 * (std2rl[static_cast<std::size_t>(q)] + 12 * (35 * u + f));
}

void Center3::Setct(int idx) {
  parity = idx & 1;
  SetComb(rl, 7, 4, rl2std[static_cast<std::size_t>((idx >> 1) % 12)]);
  fb[7] = 0;
  SetComb(fb, 6, 4, idx / 24 % 35);
  ud[7] = 0;
  SetComb(ud, 6, 4, idx / 840);
}

void Center3::Move(int m) {
  parity ^= pmove[static_cast<std::size_t>(m)];
  MoveSplit(Moves::Move3std[static_cast<std::size_t>(m)], ud, fb, rl);
}

void Center3::Init(Center3Tables& t) {
  t.Ctmove.assign(Center3Tables::N_CT, {});
  Center3 c;
  for (int i = 0; i < Center3Tables::N_CT; ++i) {
    for (int m = 0; m < Center3Tables::N_MOVES3; ++m) {
      c.Setct(i);
      c.Move(m);
      t.Ctmove[static_cast<std::size_t>(i)][static_cast<std::size_t>(m)] =
          static_cast<std::uint16_t>(c.Getct());
    }
  }
  t.Prun.assign(Center3Tables::N_CT, -1);
  t.Prun[0] = 0;
  Distances(t.Prun, 1, 17, [&t](int i, int m) {
    return t.Ctmove[static_cast<std::size_t>(i)][static_cast<std::size_t>(m)];
  });
}

}  // namespace Skarn::Solvers::Cube444
