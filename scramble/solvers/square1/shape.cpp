#include "scramble/solvers/square1/shape.h"

#include <algorithm>

#include "scramble/solvers/square1/full_cube.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Solvers::Square1 {
namespace {

using Utils::Assertion;

constexpr int kRingSlots = FullCube::RING_SLOTS;

int Bits(int value) { return std::popcount(static_cast<unsigned>(value)); }

// The four cube shapes, with the parity that goes with each, and the solved
// puzzle's shape.
constexpr std::array<int, 4> kCubeShapes = {0x0DB66DB, 0x1DB6DB6, 0x16DB6DB, 0x06DBDB6};
constexpr int kSolvedShape = 0x06DBDB6;

// Breadth-first distances from the entries already 0: each full turn of
// either layer (every stop where it can twist) and the twist is one move.
void FillPrun(std::array<int, Shape::N_PRUN>& prun, const Shape::Tables& t) {
  for (int depth = 0;; ++depth) {
    bool reached = false;
    auto reach = [&](int s) {
      if (prun[static_cast<std::size_t>(s)] == -1) {
        prun[static_cast<std::size_t>(s)] = depth + 1;
        reached = true;
      }
    };
    for (int i = 0; i < Shape::N_INDEXES; ++i) {
      if (prun[static_cast<std::size_t>(i)] != depth) continue;
      for (const auto* move : {&t.TopMove, &t.BottomMove}) {
        for (int m = 0, s = i; m < kRingSlots;) {
          const int x = (*move)[static_cast<std::size_t>(s)];
          m += x & 15;
          s = x >> 4;
          reach(s);
        }
      }
      reach(t.TwistMove[static_cast<std::size_t>(i)]);
    }
    if (!reached) return;
  }
}

}  // namespace

int Shape::GetShape2Idx(int shp) {
  const int bits = shp & 0xFFFFFF;
  const auto* found = std::lower_bound(ShapeIdx.begin(), ShapeIdx.end(), bits);
  Assertion::Assert(found != ShapeIdx.end() && *found == bits, "not a Square-1 shape");
  return static_cast<int>(found - ShapeIdx.begin()) << 1 | ((shp >> 24) & 1);
}

int Shape::GetIdx() const { return GetShape2Idx(_parity << 24 | _top << 12 | _bottom); }

void Shape::SetIdx(int idx) {
  Assertion::Assert(idx >= 0 && idx < N_INDEXES, "shape index out of range");
  _parity = idx & 1;
  const int value = ShapeIdx[static_cast<std::size_t>(idx >> 1)];
  _top = value >> 12;
  _bottom = value & 0xFFF;
}

int Shape::TopMoveMth() { return TurnMth(_top); }

int Shape::BottomMoveMth() { return TurnMth(_bottom); }

// Moves the piece at the ring's first slot to its end until no corner lies
// across the twist line (the second half holds whole corners). The parity
// changes with each piece moved when the ring holds an even number of
// pieces.
int Shape::TurnMth(int& layer) {
  int count = 0, odd = 0;
  do {
    odd = 1 - odd;
    if (layer & 0x800) {
      count += 2;
      layer = (layer << 2) ^ 0x3003;
    } else {
      count += 1;
      layer <<= 1;
    }
  } while (Bits(layer & 0x3F) & 1);
  if ((Bits(layer) & 2) == 0) _parity ^= odd;
  return count;
}

// The top's second half and the bottom's first half change places; the
// parity changes when both hold an odd number of pieces.
void Shape::TwistMoveMth() {
  const int t = _top & 0x3F;
  _parity ^= ((Bits(t) & Bits(_bottom & 0xFC0)) & 2) >> 1;
  _top = (_top & 0xFC0) | ((_bottom >> 6) & 0x3F);
  _bottom = (_bottom & 0x3F) | t << 6;
}

void Shape::Tables::Init() {
  Shape s;
  for (int i = 0; i < N_INDEXES; ++i) {
    const auto at = static_cast<std::size_t>(i);
    s.SetIdx(i);
    const int top = s.TopMoveMth();
    TopMove[at] = top | s.GetIdx() << 4;
    s.SetIdx(i);
    const int bottom = s.BottomMoveMth();
    BottomMove[at] = bottom | s.GetIdx() << 4;
    s.SetIdx(i);
    s.TwistMoveMth();
    TwistMove[at] = s.GetIdx();
  }
  ShapePrun.fill(-1);
  for (const int goal : kCubeShapes) ShapePrun[static_cast<std::size_t>(GetShape2Idx(goal))] = 0;
  FillPrun(ShapePrun, *this);
  ShapePrunOpt.fill(-1);
  ShapePrunOpt[static_cast<std::size_t>(GetShape2Idx(kSolvedShape))] = 0;
  FillPrun(ShapePrunOpt, *this);
}

}  // namespace Skarn::Solvers::Square1
