#include "scramble/solvers/square1/search.h"

#include <algorithm>
#include <stdexcept>

#include "scramble/utils/built_once.h"

namespace Skarn::Solvers::Square1 {
namespace {

constexpr int kRingSlots = FullCube::RING_SLOTS;
constexpr int kSlots = FullCube::N_SLOTS;
constexpr int kHalfSlots = FullCube::HALF_SLOTS;
constexpr int kPieces = 16;
// Phase 1 and phase 2 together stay below this many moves.
constexpr int kMaxTotal = 31;
constexpr int kMaxPhase2 = 17;
// Bottom turns stop short of this many slots (in phase 2 only while more
// than six moves are left). Together with the bounds above this fixes which
// answer comes out, at the price of some longer ones.
constexpr int kBottomTurnLimit = 6;

// Whether a Square-1 can hold c: every edge once, every corner in two
// adjacent slots of one half-layer (so no corner lies across a twist line),
// and the middle layer 0 or 1. The search and its tables assume all three.
bool IsPossible(const FullCube& c) {
  if (c.Ml != 0 && c.Ml != 1) return false;
  std::array<int, kPieces> seen{};
  for (int slot = 0; slot < kSlots;) {
    const int piece = c.PieceAt(slot);
    if (piece & 1) {
      if (slot % kHalfSlots == kHalfSlots - 1 || c.PieceAt(slot + 1) != piece) return false;
      slot += 2;
    } else {
      slot += 1;
    }
    ++seen[static_cast<std::size_t>(piece)];
  }
  return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

}  // namespace

std::unique_ptr<Tables> Tables::Build() {
  auto t = std::make_unique<Tables>();
  t->shape.Init();
  t->square.Init();
  return t;
}

const Tables& Search::GetTables() { return Utils::BuiltOnce<Tables>(); }

Search::Search() : tables_(&GetTables()) {}

std::optional<std::string> Search::Solution(const FullCube& c) {
  _solString.reset();
  if (!IsPossible(c)) return _solString;
  _c = c;
  const int shape = c.GetShapeIdx();
  const auto& prun = tables_->shape.ShapePrun;
  for (_length1 = prun[static_cast<std::size_t>(shape)]; _length1 < MAX_MOVES; ++_length1) {
    _maxlen2 = std::min(kMaxTotal - _length1, kMaxPhase2);
    if (Phase1(shape, prun[static_cast<std::size_t>(shape)], _length1, 0, -1)) break;
  }
  return _solString;
}

std::optional<std::string> Search::SolutionOpt(const FullCube& c, int maxl) {
  if (maxl > MAX_MOVES) throw std::out_of_range("maxl");
  _solString.reset();
  if (!IsPossible(c)) return _solString;
  _c = c;
  const int shape = c.GetShapeIdx();
  for (_length1 = tables_->shape.ShapePrunOpt[static_cast<std::size_t>(shape)]; _length1 <= maxl;
       ++_length1) {
    if (Phase1Opt(shape, _length1, 0, -1)) break;
  }
  return _solString;
}

// Phase 1 reaches a cube shape in exactly maxl moves; there phase 2 must
// finish. A cube shape with 1..3 moves left is a dead end.
bool Search::Phase1(int shape, int prun, int maxl, int depth, int lm) {
  if (prun == 0 && maxl < 4) return maxl == 0 && Init2();
  return Phase1Moves(
      tables_->shape.ShapePrun, shape, maxl, depth, lm,
      [&](int s, int p, int nextLm) { return Phase1(s, p, maxl - 1, depth + 1, nextLm); });
}

bool Search::Phase1Opt(int shape, int maxl, int depth, int lm) {
  if (maxl == 0) return IsSolvedInPhase1();
  return Phase1Moves(
      tables_->shape.ShapePrunOpt, shape, maxl, depth, lm,
      [&](int s, int, int nextLm) { return Phase1Opt(s, maxl - 1, depth + 1, nextLm); });
}

// The moves of one phase-1 level: a twist unless one came just before, top
// turns unless a turn came before, bottom turns unless a bottom turn came
// before (lm: 0 twist, 1 top, 2 bottom, -1 none). next(shape, bound, lm)
// goes one level deeper.
template <class Next>
bool Search::Phase1Moves(const std::array<int, Shape::N_PRUN>& prun, int shape, int maxl, int depth,
                         int lm, Next next) {
  const auto& t = tables_->shape;
  if (lm != 0) {
    const int s = t.TwistMove[static_cast<std::size_t>(shape)];
    const int p = prun[static_cast<std::size_t>(s)];
    if (p < maxl) {
      _move[static_cast<std::size_t>(depth)] = 0;
      if (next(s, p, 0)) return true;
    }
  }
  if (lm <= 0 && Phase1Turns(t.TopMove, prun, shape, maxl, depth, kRingSlots, 1,
                             [&](int s, int p) { return next(s, p, 1); })) {
    return true;
  }
  return lm <= 1 && Phase1Turns(t.BottomMove, prun, shape, maxl, depth, kBottomTurnLimit, -1,
                                [&](int s, int p) { return next(s, p, 2); });
}

// Every turn of one layer shorter than limit slots, recorded as sign * m.
// A shape beyond the bound ends the loop; one at the bound is passed over.
template <class Next>
bool Search::Phase1Turns(const std::array<int, Shape::N_INDEXES>& move,
                         const std::array<int, Shape::N_PRUN>& prun, int shape, int maxl, int depth,
                         int limit, int sign, Next next) {
  for (int m = 0, s = shape;;) {
    const int x = move[static_cast<std::size_t>(s)];
    m += x & 15;
    s = x >> 4;
    if (m >= limit) return false;
    const int p = prun[static_cast<std::size_t>(s)];
    if (p > maxl) return false;
    if (p < maxl) {
      _move[static_cast<std::size_t>(depth)] = sign * m;
      if (next(s, p)) return true;
    }
  }
}

void Search::ReplayPhase1() {
  _d.Copy(_c);
  for (int i = 0; i < _length1; ++i) _d.DoMove(_move[static_cast<std::size_t>(i)]);
}

bool Search::Init2() {
  ReplayPhase1();
  _d.GetSquare(_sq);
  const auto& prun = tables_->square.SquarePrun;
  const int edge = _sq.Edgeperm, corner = _sq.Cornperm, ml = _sq.Ml;
  const int bound = std::max(prun[static_cast<std::size_t>(edge << 1 | ml)],
                             prun[static_cast<std::size_t>(corner << 1 | ml)]);
  for (int maxl = bound; maxl < _maxlen2; ++maxl) {
    if (Phase2(edge, corner, _sq.TopEdgeFirst, _sq.BotEdgeFirst, ml, maxl, _length1, 0)) {
      _solString = Move2String(_length1 + maxl);
      return true;
    }
  }
  return false;
}

// Solves the permutations within cube shape in exactly maxl moves. A twist
// needs both rings to start alike; turns step edge, corner, edge, ... so
// the shape stays a cube.
bool Search::Phase2(int edge, int corner, bool topEdgeFirst, bool botEdgeFirst, int ml, int maxl,
                    int depth, int lm) {
  if (maxl == 0) return !topEdgeFirst && botEdgeFirst;
  const auto& t = tables_->square;
  const auto& prun = t.SquarePrun;
  if (topEdgeFirst == botEdgeFirst && lm != 0) {
    const int e = t.TwistMove[static_cast<std::size_t>(edge)];
    const int k = t.TwistMove[static_cast<std::size_t>(corner)];
    if (prun[static_cast<std::size_t>(e << 1 | (1 - ml))] < maxl &&
        prun[static_cast<std::size_t>(k << 1 | (1 - ml))] < maxl) {
      _move[static_cast<std::size_t>(depth)] = 0;
      if (Phase2(e, k, topEdgeFirst, botEdgeFirst, 1 - ml, maxl - 1, depth + 1, 0)) return true;
    }
  }
  if (lm <= 0 && Phase2Turns(t.TopMove, edge, corner, topEdgeFirst, ml, maxl, depth, kRingSlots, 1,
                             [&](int e, int k, bool f) {
                               return Phase2(e, k, f, botEdgeFirst, ml, maxl - 1, depth + 1, 1);
                             })) {
    return true;
  }
  return lm <= 1 &&
         Phase2Turns(t.BottomMove, edge, corner, botEdgeFirst, ml, maxl, depth,
                     maxl > 6 ? kBottomTurnLimit : kRingSlots, -1, [&](int e, int k, bool f) {
                       return Phase2(e, k, topEdgeFirst, f, ml, maxl - 1, depth + 1, 2);
                     });
}

// The turns of one ring shorter than limit slots: each step moves the piece
// at the ring's start, an edge (one slot) or a corner (two), to its end.
template <class Next>
bool Search::Phase2Turns(const std::array<std::uint16_t, Square::N_PERM>& move, int edge,
                         int corner, bool edgeFirst, int ml, int maxl, int depth, int limit,
                         int sign, Next next) {
  const auto& prun = tables_->square.SquarePrun;
  auto bound = [&](int perm) { return prun[static_cast<std::size_t>(perm << 1 | ml)]; };
  bool f = !edgeFirst;
  int e = f ? move[static_cast<std::size_t>(edge)] : edge;
  int k = f ? corner : move[static_cast<std::size_t>(corner)];
  int m = f ? 1 : 2;
  int p1 = bound(e), p2 = bound(k);
  while (m < limit && p1 <= maxl) {
    if (p1 < maxl && p2 < maxl) {
      _move[static_cast<std::size_t>(depth)] = sign * m;
      if (next(e, k, f)) return true;
    }
    f = !f;
    if (f) {
      e = move[static_cast<std::size_t>(e)];
      p1 = bound(e);
      m += 1;
    } else {
      k = move[static_cast<std::size_t>(k)];
      p2 = bound(k);
      m += 2;
    }
  }
  return false;
}

bool Search::IsSolvedInPhase1() {
  ReplayPhase1();
  if (_d.CompareTo(FullCube()) != 0) return false;
  _solString = Move2String(_length1);
  return true;
}

// The inverse of _move[0..len - 1]: read backwards, each turn undone by its
// complement, values above 6 written as negative.
std::string Search::Move2String(int len) const {
  std::string s;
  int top = 0, bottom = 0;
  auto pair = [&] { return "(" + std::to_string(top) + "," + std::to_string(bottom) + ")"; };
  for (int i = len - 1; i >= 0; --i) {
    const int v = _move[static_cast<std::size_t>(i)];
    if (v > 0) {
      top = kRingSlots - v;
      if (top > 6) top -= kRingSlots;
    } else if (v < 0) {
      bottom = kRingSlots + v;
      if (bottom > 6) bottom -= kRingSlots;
    } else {
      s += top == 0 && bottom == 0 ? " / " : pair() + " / ";
      top = bottom = 0;
    }
  }
  if (top != 0 || bottom != 0) s += pair();
  return s;
}

}  // namespace Skarn::Solvers::Square1
