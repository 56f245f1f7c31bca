#include "scramble/solvers/square1/square.h"

#include <algorithm>
#include <utility>

namespace Skarn::Solvers::Square1 {
namespace {

using Perm = std::array<std::int8_t, 8>;

constexpr int kPrunSize = 2 * Square::N_PERM;
// From this depth on most entries are reached, so a pass looks from each
// unreached entry for a neighbour at the current depth instead.
constexpr int kInverseFrom = 11;

template <class Change>
std::uint16_t MovedIndex(const Perm& p, Change change) {
  Perm q = p;
  change(q);
  return static_cast<std::uint16_t>(Square::Get8Perm(q));
}

// Calls visit(neighbour) for the twist and each turn of either layer by one
// to four pieces from entry i, until visit returns true.
template <class Visit>
void ForNeighbours(const Square::Tables& t, int i, Visit visit) {
  const int idx = i >> 1, ml = i & 1;
  if (visit(t.TwistMove[static_cast<std::size_t>(idx)] << 1 | (1 - ml))) return;
  for (const auto* move : {&t.TopMove, &t.BottomMove}) {
    int step = idx;
    for (int k = 0; k < 4; ++k) {
      step = (*move)[static_cast<std::size_t>(step)];
      if (visit(step << 1 | ml)) return;
    }
  }
}

void FillPrun(Square::Tables& t) {
  auto& prun = t.SquarePrun;
  prun.fill(-1);
  prun[0] = 0;
  int done = 1;
  for (int depth = 0; done < kPrunSize;) {
    const bool inverse = depth >= kInverseFrom;
    const int find = inverse ? -1 : depth;
    const int check = inverse ? depth : -1;
    ++depth;
    for (int i = 0; i < kPrunSize; ++i) {
      if (prun[static_cast<std::size_t>(i)] != find) continue;
      ForNeighbours(t, i, [&](int next) {
        if (prun[static_cast<std::size_t>(next)] != check) return false;
        ++done;
        prun[static_cast<std::size_t>(inverse ? i : next)] = static_cast<std::int8_t>(depth);
        return inverse;
      });
    }
  }
}

}  // namespace

int Square::Get8Perm(std::span<const std::int8_t, 8> arr) { return Cube333::Util::Get8Perm(arr); }

void Square::Set8Perm(std::span<std::int8_t, 8> arr, int idx) { Cube333::Util::Set8Perm(arr, idx); }

int Square::Get8Comb(std::span<const std::int8_t, 8> arr) {
  int idx = 0, r = 4;
  for (int i = 0; i < 8; ++i) {
    if (arr[static_cast<std::size_t>(i)] >= 4 && r > 0) {
      idx += Cnk[static_cast<std::size_t>(7 - i)][static_cast<std::size_t>(r--)];
    }
  }
  return idx;
}

void Square::Tables::Init() {
  Perm p{};
  for (int i = 0; i < N_PERM; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Set8Perm(p, i);
    TwistMove[at] = MovedIndex(p, [](Perm& q) {
      std::swap(q[2], q[4]);
      std::swap(q[3], q[5]);
    });
    TopMove[at] =
        MovedIndex(p, [](Perm& q) { std::rotate(q.begin(), q.begin() + 1, q.begin() + 4); });
    BottomMove[at] =
        MovedIndex(p, [](Perm& q) { std::rotate(q.begin() + 4, q.begin() + 5, q.end()); });
  }
  FillPrun(*this);
}

}  // namespace Skarn::Solvers::Square1
