#pragma once
// Helpers of the centre coordinates: combination codes over a range of
// positions, moves of a coordinate kept in pieces of the 24 centre
// positions, whole-cube rotations and the symmetry walk, and breadth-first
// distance tables.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444::centre_coords {

// Combination code of the flagged entries among positions first..0 (r of
// them), and its inverse.
template <class Flag>
inline int Comb(int first, int r, Flag flagged) {
  int idx = 0;
  for (int i = first; i >= 0 && r > 0; --i) {
    if (flagged(i)) idx += Util::Cnk[static_cast<std::size_t>(i)][static_cast<std::size_t>(r--)];
  }
  return idx;
}
template <std::size_t N>
void SetComb(std::array<int, N>& arr, int first, int r, int idx) {
  for (int i = first; i >= 0; --i) {
    const int c = Util::Cnk[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)];
    arr[static_cast<std::size_t>(i)] = idx >= c ? 1 : 0;
    if (idx >= c) idx -= c, --r;
  }
}

// Applies the centre cycles of move m to a coordinate kept in pieces of the
// 24 centre positions.
template <class... Parts>
void MoveSplit(int m, Parts&... parts) {
  std::array<int, 24> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)),
    at += parts.size()),
   ...);
  Util::MoveCentres(std::span<int, 24>(all), m);
  at = 0;
  ((std::copy(all.begin() + static_cast<std::ptrdiff_t>(at),
              all.begin() + static_cast<std::ptrdiff_t>(at + parts.size()), parts.begin()),
    at += parts.size()),
   ...);
}

// Rotation 0 (y2: Uw2 Dw2) or 1 (x: Rw Lw') of a coordinate, made of its
// own moves.
template <class Coord>
void TurnWhole(Coord& c, int r) {
  if (r == 0) {
    c.Move(Moves::ux2);
    c.Move(Moves::dx2);
  } else if (r == 1) {
    c.Move(Moves::rx1);
    c.Move(Moves::lx3);
  }
}

// The step from symmetry k to symmetry k + 1: Rot(0), then Rot(1) after an
// odd k, Rot(2) when k mod 8 = 7 and Rot(3) when k mod 16 = 15.
template <class Coord>
void SymmetryStep(Coord& c, int k) {
  c.Rot(0);
  if (k % 2 == 1) c.Rot(1);
  if (k % 8 == 7) c.Rot(2);
  if (k % 16 == 15) c.Rot(3);
}

// Breadth-first distances over `moves` moves of a move table; table entries
// at the goals start at 0.
template <class Next>
void Distances(std::vector<std::int8_t>& prun, int done, int moves, Next next) {
  const int n = static_cast<int>(prun.size());
  for (int depth = 0; done < n; ++depth) {
    const int before = done;
    for (int i = 0; i < n; ++i) {
      if (prun[static_cast<std::size_t>(i)] != depth) continue;
      for (int m = 0; m < moves; ++m) {
        auto& x = prun[static_cast<std::size_t>(next(i, m))];
        if (x == -1) {
          x = static_cast<std::int8_t>(depth + 1);
          ++done;
        }
      }
    }
    if (done == before) throw std::logic_error("centre table: unreachable entries");
  }
}

}  // namespace Skarn::Solvers::Cube444::centre_coords
