#include "scramble/solvers/cube333/near_subgroup_filter.h"

#include <bit>

#include "scramble/solvers/cube333/coord_cube.h"

namespace Skarn::Solvers::Cube333 {
namespace {

constexpr int kSlices = CoordCube::N_SLICE, kFlips = CoordCube::N_FLIP_SYM;

// An open-addressing set of keys (stored as key + 1, 0 for an empty slot),
// grown at half load; only the build uses it.
class KeySet {
 public:
  // Whether key was new.
  bool Insert(std::uint32_t key) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    if (!Place(slots_, key + 1)) return false;
    ++size_;
    return true;
  }
  std::size_t Size() const { return size_; }
  template <class Fn>
  void ForEach(Fn fn) const {
    for (const std::uint32_t slot : slots_) {
      if (slot != 0) fn(slot - 1);
    }
  }

 private:
  static bool Place(std::vector<std::uint32_t>& slots, std::uint32_t stored) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = (stored * 0x9E3779B97F4A7C15ull) >> 40 & mask;; i = (i + 1) & mask) {
      if (slots[i] == stored) return false;
      if (slots[i] == 0) {
        slots[i] = stored;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<std::uint32_t> bigger(slots_.size() * 2);
    for (const std::uint32_t slot : slots_) {
      if (slot != 0) Place(bigger, slot);
    }
    slots_.swap(bigger);
  }

  std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1u << 16);
  std::size_t size_ = 0;
};

struct Decoded {
  int twist, flip, slice;  // as the search holds them, twist symmetry 0
};

Decoded Decode(std::uint32_t key) {
  const auto slice = static_cast<int>(key % kSlices);
  const auto rest = static_cast<int>(key / kSlices);
  return {(rest >> 3) / kFlips << 3, ((rest >> 3) % kFlips) << 3 | (rest & 7), slice};
}

// Calls fn with every key of the state `key`: its flip symmetry taken up to
// the flip class's own symmetries, and the whole state conjugated by the
// twist class's own symmetries (the eight symmetries commute, each its own
// inverse).
template <class Fn>
void ForEachKeyOfState(const SymTables& s, const CoordCube& t, std::uint32_t key, Fn fn) {
  const Decoded d = Decode(key);
  const int twistClass = d.twist >> 3, flipClass = d.flip >> 3;
  const int flipSyms = s.SymStateFlip[static_cast<std::size_t>(flipClass)];
  const int twistSyms = s.SymStateTwist[static_cast<std::size_t>(twistClass)];
  if (flipSyms == 1 && twistSyms == 1) return fn(key);  // most states: one key
  for (unsigned js = static_cast<unsigned>(flipSyms); js != 0; js &= js - 1) {
    const int k = s.Sym8MultInv[d.flip & 7][std::countr_zero(js)];
    for (unsigned bs = static_cast<unsigned>(twistSyms); bs != 0; bs &= bs - 1) {
      const int b = std::countr_zero(bs);
      fn(NearSubgroupFilter::Key(s, t, d.twist, flipClass << 3 | s.Sym8MultInv[k][b],
                                 t.UDSliceConj[d.slice][b]));
    }
  }
}

}  // namespace

std::uint32_t NearSubgroupFilter::Key(const SymTables& s, const CoordCube& t, int twist, int flip,
                                      int slice) {
  const int tsym = twist & 7;
  const int flipInFrame = (flip >> 3) << 3 | s.Sym8MultInv[flip & 7][tsym];
  return static_cast<std::uint32_t>(((twist >> 3) * kFlips * 8 + flipInFrame) * kSlices +
                                    t.UDSliceConj[slice][tsym]);
}

// Breadth first from the subgroup, one layer of distance at a time; a state
// is one entry of a layer but all of its keys are marked seen. The last
// layer only sets bits: a state met twice there costs nothing, so it needs
// no set of its own (the largest by far).
void NearSubgroupFilter::Build(const SymTables& s, const CoordCube& t) {
  bits_.assign(std::size_t{1} << (kBits - 6), 0);
  const auto setBit = [this](std::uint32_t key) {
    const std::uint32_t bit = Bit(key);
    bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
  };
  KeySet seen;
  std::vector<std::uint32_t> layer, next;
  const auto reach = [&](std::uint32_t key) {
    if (!seen.Insert(key)) return;
    next.push_back(key);
    ForEachKeyOfState(s, t, key, [&](std::uint32_t other) { seen.Insert(other); });
  };
  reach(Key(s, t, 0, 0, 0));
  states_ = 1;
  for (int depth = 1; depth <= kDepth; ++depth) {
    layer.swap(next);
    next.clear();
    for (const std::uint32_t key : layer) {
      const Decoded d = Decode(key);
      for (int m = 0; m < CoordCube::N_MOVES; ++m) {
        const std::uint32_t child = Key(s, t, t.TwistSymMove[d.twist][m], t.FlipSymMove[d.flip][m],
                                        t.UDSliceMove[d.slice][m] & 0x1FF);
        if (depth < kDepth) {
          reach(child);
        } else {
          ForEachKeyOfState(s, t, child, setBit);
          ++states_;
        }
      }
    }
  }
  seen.ForEach(setBit);
  states_ += seen.Size();
}

}  // namespace Skarn::Solvers::Cube333
