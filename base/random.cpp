#include "base/random.h"

#include <bit>
#include <random>
#include <stdexcept>

namespace base {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
  for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t RandomSource::NextLocked() {
  const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 45);
  return result;
}

std::uint64_t RandomSource::NextU64() {
  std::lock_guard lock(mutex_);
  return NextLocked();
}

std::uint32_t RandomSource::Next(std::uint64_t n) {
  if (n == 0 || n > (std::uint64_t{1} << 32)) {
    throw std::invalid_argument("RandomSource::Next: bound must lie in 1..2^32");
  }
  // Lemire's multiply-and-reject on 32 random bits: exact, no division on the
  // common path.
  std::lock_guard lock(mutex_);
  std::uint64_t product = (NextLocked() >> 32) * n;
  auto low = static_cast<std::uint32_t>(product);
  if (low < n) {
    const auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % n);
    while (low < threshold) {
      product = (NextLocked() >> 32) * n;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

double RandomSource::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

double RandomSource::NextDoubleClosed() {
  // 2^53 + 1 equally likely values from 0 to 1 inclusive: a 64-bit draw is
  // kept only below the largest multiple of that count, so every remainder
  // is equally likely (about one draw in 2048 is drawn again).
  constexpr std::uint64_t kSteps = (std::uint64_t{1} << 53) + 1;
  constexpr std::uint64_t kLimit = UINT64_MAX / kSteps * kSteps;
  std::uint64_t draw;
  do {
    draw = NextU64();
  } while (draw >= kLimit);
  return static_cast<double>(draw % kSteps) * 0x1.0p-53;
}

RandomSource& ProcessRandom() {
  static RandomSource source([] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }());
  return source;
}

}  // namespace base
