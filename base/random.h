#pragma once
// A seedable pseudo-random source with a fixed, documented algorithm, so a
// seed gives the same sequence on every machine: xoshiro256** whose state is
// filled from the seed by SplitMix64.

#include <array>
#include <cstdint>
#include <mutex>

namespace base {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed);

  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;

  // Uniform 64 random bits.
  std::uint64_t NextU64();
  // Uniform integer in [0, n) without modulo bias; n must lie in 1..2^32.
  std::uint32_t Next(std::uint64_t n);
  // Uniform double in [0, 1) with 53 random bits.
  double NextDouble();
  // Uniform double in [0, 1], both ends reachable.
  double NextDoubleClosed();

 private:
  std::uint64_t NextLocked();

  std::mutex mutex_;  // one source may be shared by the main and worker threads
  std::array<std::uint64_t, 4> state_{};
};

// The process-wide source, seeded once from std::random_device on first use.
RandomSource& ProcessRandom();

}  // namespace base
