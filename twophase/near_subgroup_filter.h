#pragma once
// Filters of the phase-1 states within a few moves of the subgroup, one per
// distance limit from kFirstLimit to kLastLimit. Each is a blocked Bloom
// filter over a state's key, the state moved by the symmetry that takes its
// twist to its class's representative (see symmetry.h), so it holds every
// state within its limit and a few others besides. "Not in the filter"
// therefore proves a state further than the limit: an admissible bound that
// the pair tables, which see two coordinates at a time, miss on the levels
// where the search spends most of its time. The generator fills the filters
// with the same key and hashes the search reads them with.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Tessel::NearSubgroupFilter {

inline constexpr int kFirstLimit = 2;
inline constexpr int kLastLimit = 7;
inline constexpr int kLimits = kLastLimit - kFirstLimit + 1;
inline constexpr std::size_t kBlockBytes = 64;  // one cache line per look-up
inline constexpr int kProbes = 6;
// log2 of each filter's block count, from the first limit up: about 14 bits
// per state or more, 10 for the last, whose 1.7 million states need 2 MB.
inline constexpr std::array<int, kLimits> kBlockBits{1, 2, 5, 9, 12, 15};

constexpr std::size_t FilterBytes(int limit) {
  return kBlockBytes << kBlockBits[limit - kFirstLimit];
}
constexpr std::size_t FilterOffset(int limit) {
  std::size_t offset = 0;
  for (int l = kFirstLimit; l < limit; ++l) offset += FilterBytes(l);
  return offset;
}
inline constexpr std::size_t kTotalBytes = FilterOffset(kLastLimit + 1);

// The key of a state whose twist has class and symmetry classAndSymmetry
// and whose flip and slice that symmetry moves to flipImage and sliceImage.
constexpr std::uint32_t Key(int classAndSymmetry, int flipImage, int sliceImage) {
  return (static_cast<std::uint32_t>(classAndSymmetry >> 3) * 2048u +
          static_cast<std::uint32_t>(flipImage)) *
             495u +
         static_cast<std::uint32_t>(sliceImage);
}

constexpr std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The key's block and its kProbes bit positions within the block.
struct Probe {
  std::size_t block;
  std::uint64_t bits;  // kProbes 9-bit positions, lowest first
};
constexpr Probe ProbeFor(std::uint32_t key, int limit) {
  const std::uint64_t hash = Mix(key);
  return {static_cast<std::size_t>(hash >> (64 - kBlockBits[limit - kFirstLimit])),
          Mix(hash ^ 0x9E3779B97F4A7C15ull)};
}

inline void Insert(std::uint8_t* filters, int limit, std::uint32_t key) {
  const Probe p = ProbeFor(key, limit);
  std::uint8_t* block = filters + FilterOffset(limit) + p.block * kBlockBytes;
  for (int i = 0; i < kProbes; ++i) {
    const auto bit = static_cast<unsigned>((p.bits >> (9 * i)) & 511);
    block[bit / 8] = static_cast<std::uint8_t>(block[bit / 8] | (1u << (bit % 8)));
  }
}

inline bool MayContain(const std::uint8_t* filters, int limit, std::uint32_t key) {
  const Probe p = ProbeFor(key, limit);
  const std::uint8_t* block = filters + FilterOffset(limit) + p.block * kBlockBytes;
  bool all = true;
  for (int i = 0; i < kProbes; ++i) {
    const auto bit = static_cast<unsigned>((p.bits >> (9 * i)) & 511);
    all &= ((block[bit / 8] >> (bit % 8)) & 1u) != 0;
  }
  return all;
}

}  // namespace Tessel::NearSubgroupFilter
