#pragma once
// Filters of the states within a few moves of a phase's goal, one per
// distance limit. Each is a blocked Bloom filter over a state's key (the
// state moved by the symmetry that takes one of its coordinates to its
// class's representative, see symmetry.h), so it holds every state within
// its limit and a few others besides. "Not in the filter" therefore proves
// a state further than the limit: an admissible bound that the pair tables,
// which see two coordinates at a time, miss on the levels where the search
// spends most of its time. The generator fills the filters with the same
// keys and hashes that the search reads them with.

#include <array>
#include <cstddef>
#include <cstdint>

#include "twophase/tables.h"

namespace Tessel::NearGoalFilter {

inline constexpr std::size_t kBlockBytes = 64;  // one cache line per look-up
inline constexpr int kProbes = 6;

// The filters of one phase, one after the other, from firstLimit up.
struct Layout {
  int firstLimit, lastLimit;
  // log2 of each filter's block count: about 13 bits per state or more,
  // 10 for the largest.
  std::array<int, 8> blockBits;

  constexpr std::size_t Bytes(int limit) const {
    return kBlockBytes << blockBits[limit - firstLimit];
  }
  constexpr std::size_t Offset(int limit) const {
    std::size_t offset = 0;
    for (int l = firstLimit; l < limit; ++l) offset += Bytes(l);
    return offset;
  }
  constexpr std::size_t TotalBytes() const { return Offset(lastLimit + 1); }
};

// Phase 1: 1.7 million keys within 7 moves. Phase 2: 0.7 million within 8.
inline constexpr Layout kPhase1{2, 7, {1, 2, 5, 9, 12, 15}};
inline constexpr Layout kPhase2{2, 8, {1, 1, 4, 7, 9, 12, 14}};

// Phase-1 key: the twist's class, and the flip and slice moved by the
// symmetry in the twist's classAndSymmetry.
constexpr std::uint64_t Phase1Key(int classAndSymmetry, int flipImage, int sliceImage) {
  return (static_cast<std::uint64_t>(classAndSymmetry >> 3) * 2048u +
          static_cast<std::uint64_t>(flipImage)) *
             495u +
         static_cast<std::uint64_t>(sliceImage);
}
// Phase-2 key: the class of the whole corner order, and the whole U-D edge
// order and 2 * FRtoBR + parity moved by the symmetry in its
// classAndSymmetry.
constexpr std::uint64_t Phase2Key(int cornerClassAndSymmetry, int edgeImage, int sliceParityImage) {
  return (static_cast<std::uint64_t>(cornerClassAndSymmetry >> 3) * 40320u +
          static_cast<std::uint64_t>(edgeImage)) *
             48u +
         static_cast<std::uint64_t>(sliceParityImage);
}

constexpr std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The key's block and its kProbes 9-bit positions in it, lowest first.
struct Probe {
  std::size_t byteOffset;
  std::uint64_t bits;
};
constexpr Probe ProbeFor(const Layout& layout, int limit, std::uint64_t key) {
  const std::uint64_t hash = Mix(key);
  const auto block =
      static_cast<std::size_t>(hash >> (64 - layout.blockBits[limit - layout.firstLimit]));
  return {layout.Offset(limit) + block * kBlockBytes, Mix(hash ^ 0x9E3779B97F4A7C15ull)};
}

inline void Insert(const Layout& layout, std::uint8_t* filters, int limit, std::uint64_t key) {
  const Probe p = ProbeFor(layout, limit, key);
  for (int i = 0; i < kProbes; ++i) {
    const auto bit = static_cast<unsigned>((p.bits >> (9 * i)) & 511);
    std::uint8_t& byte = filters[p.byteOffset + bit / 8];
    byte = static_cast<std::uint8_t>(byte | (1u << (bit % 8)));
  }
}

inline bool MayContain(const Layout& layout, const std::uint8_t* filters, int limit,
                       std::uint64_t key) {
  const Probe p = ProbeFor(layout, limit, key);
  bool all = true;
  for (int i = 0; i < kProbes; ++i) {
    const auto bit = static_cast<unsigned>((p.bits >> (9 * i)) & 511);
    all &= ((filters[p.byteOffset + bit / 8] >> (bit % 8)) & 1u) != 0;
  }
  return all;
}

// The search's look-ups in the embedded filters: false when the filter
// proves the state further than `moves` from its phase's goal.
inline bool Phase1MayBeWithin(int moves, int twist, int flip, int slice) {
  const int classAndSymmetry = tessel_twophase_twistClassAndSymmetry[twist];
  const int s = classAndSymmetry & 7;
  return MayContain(kPhase1, tessel_twophase_phase1NearGoalFilters, moves,
                    Phase1Key(classAndSymmetry, tessel_twophase_flipImage[flip][s],
                              tessel_twophase_sliceImage[slice][s]));
}
inline bool Phase2MayBeWithin(int moves, int URFtoDLF, int URtoDF, int sliceParity) {
  const int classAndSymmetry =
      tessel_twophase_cornerClassAndSymmetry[2 * URFtoDLF + (sliceParity & 1)];
  const int s = classAndSymmetry & 7;
  const int edges = 2 * URtoDF + tessel_twophase_udEdgeParity[sliceParity];
  return MayContain(kPhase2, tessel_twophase_phase2NearGoalFilters, moves,
                    Phase2Key(classAndSymmetry, tessel_twophase_edgeImage[edges][s],
                              tessel_twophase_sliceParityImage[sliceParity][s]));
}

}  // namespace Tessel::NearGoalFilter
