#pragma once
// The phase-1 states within kDepth moves of the subgroup <U, D, R2, L2, F2,
// B2>, as a filter of one bit per hashed state: a clear bit proves a state
// farther than kDepth, a set bit may be wrong. The search reads it for the
// children with at most kDepth moves left: there the three distance tables,
// each blind to one coordinate, let most dead ends through.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Skarn::Solvers::Cube333 {

class CoordCube;
struct SymTables;

class NearSubgroupFilter {
 public:
  static constexpr int kDepth = 7;

  // A phase-1 state in the frame of its twist class: twist and flip as class
  // << 3 | symmetry, the slice comb. One state has several keys when its
  // twist or flip class is symmetric; the filter holds all of them.
  static std::uint32_t Key(const SymTables& s, const CoordCube& t, int twist, int flip, int slice);

  // Needs the symmetry tables and CoordCube's slice and folded sym-move tables.
  void Build(const SymTables& s, const CoordCube& t);

  bool MayContain(std::uint32_t key) const {
    const std::uint32_t bit = Bit(key);
    return (bits_[bit >> 6] >> (bit & 63) & 1u) != 0;
  }
  // Keys set, with repeats in the last layer (for reports).
  std::size_t KeysSet() const { return states_; }
  std::size_t Bytes() const { return bits_.size() * sizeof(std::uint64_t); }

 private:
  // 2^25 bits (4 MB): a few million keys set about one bit in ten, and the
  // filter stays in the last-level cache.
  static constexpr int kBits = 25;
  static std::uint32_t Bit(std::uint32_t key) {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
  }

  std::vector<std::uint64_t> bits_;
  std::size_t states_ = 0;
};

}  // namespace Skarn::Solvers::Cube333
