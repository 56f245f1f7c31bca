#include "scramble/solvers/cube444/center2.h"

#include "scramble/solvers/cube444/centre_coords.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {

using centre_coords::Comb;
using centre_coords::Distances;
using centre_coords::MoveSplit;
using centre_coords::SetComb;
using centre_coords::SymmetryStep;

std::size_t Center2Tables::Bytes() const {
  return sizeof(Rlmv) + Ctmv.size() * sizeof(Ctmv[0]) + sizeof(rlrot) +
         ctrot.size() * sizeof(ctrot[0]) + Ctprun.size();
}

void Center2::Set(const CenterCube& c, int edgeParity) {
  for (std::size_t i = 0; i < 16; ++i) ct[i] = c.Ct[i] / 2;
  for (std::size_t i = 0; i < 8; ++i) rl[i] = c.Ct[16 + i];
  parity = edgeParity;
}

int Center2::Getrl() const {
  return parity +
         2 * Comb(6, 4, [this](int i) { return rl[static_cast<std::size_t>(i)] != rl[7]; });
}

void Center2::Setrl(int idx) {
  parity = idx & 1;
  rl[7] = 0;
  SetComb(rl, 6, 4, idx >> 1);
}

int Center2::Getct() const {
  return Comb(14, 8, [this](int i) { return ct[static_cast<std::size_t>(i)] != ct[15]; });
}

void Center2::Setct(int idx) {
  ct[15] = 0;
  SetComb(ct, 14, 8, idx);
}

void Center2::Move(int m) {
  parity ^= pmv[static_cast<std::size_t>(m)];
  MoveSplit(m, ct, rl);
}

void Center2::Rot(int r) {
  switch (r) {
    case 0:
    case 1:
      centre_coords::TurnWhole(*this, r);
      break;
    case 2: {
      constexpr int kCt[4][4] = {{0, 3, 1, 2}, {8, 11, 9, 10}, {4, 7, 5, 6}, {12, 15, 13, 14}};
      for (const auto& s : kCt) Util::Swap(std::span<int>(ct), s[0], s[1], s[2], s[3], 1);
      Util::Swap(std::span<int>(rl), 0, 3, 5, 6, 1);
      Util::Swap(std::span<int>(rl), 1, 2, 4, 7, 1);
      break;
    }
    default:
      break;
  }
}

void Center2::Init(Center2Tables& t) {
  Center2 c;
  for (int i = 0; i < Center2Tables::N_RL; ++i) {
    const auto u = static_cast<std::size_t>(i);
    for (int m = 0; m < Center2Tables::N_MOVES2; ++m) {
      c.Setrl(i);
      c.Move(Moves::Move2std[static_cast<std::size_t>(m)]);
      t.Rlmv[u][static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(c.Getrl());
    }
    c.Setrl(i);
    for (int j = 0; j < 16; ++j) {
      t.rlrot[u][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(c.Getrl());
      // The first 16 steps of the Center1 sequence (Rot(3) does nothing
      // here, and comes after the last entry).
      SymmetryStep(c, j);
    }
  }
  t.Ctmv.assign(Center2Tables::N_CT, {});
  t.ctrot.assign(Center2Tables::N_CT, {});
  for (int i = 0; i < Center2Tables::N_CT; ++i) {
    const auto u = static_cast<std::size_t>(i);
    for (int m = 0; m < Center2Tables::N_MOVES2; ++m) {
      c.Setct(i);
      c.Move(Moves::Move2std[static_cast<std::size_t>(m)]);
      t.Ctmv[u][static_cast<std::size_t>(m)] = static_cast<std::uint16_t>(c.Getct());
    }
    c.Setct(i);
    for (int j = 0; j < 16; ++j) {
      t.ctrot[u][static_cast<std::size_t>(j)] = static_cast<std::uint16_t>(c.Getct());
      SymmetryStep(c, j);
    }
  }
  t.Ctprun.assign(static_cast<std::size_t>(Center2Tables::N_CT) * Center2Tables::N_RL, -1);
  for (const int g : kGoals) t.Ctprun[static_cast<std::size_t>(g)] = 0;
  // The outer turns and Uw2, Rw, Rw2, Rw', Fw2.
  Distances(t.Ctprun, static_cast<int>(kGoals.size()), 23, [&t](int i, int m) {
    const auto mu = static_cast<std::size_t>(m);
    return t.Ctmv[static_cast<std::size_t>(i / 70)][mu] * 70 +
           t.Rlmv[static_cast<std::size_t>(i % 70)][mu];
  });
}

}  // namespace Skarn::Solvers::Cube444
