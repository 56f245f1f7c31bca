#pragma once
// Helpers shared by the fuzz targets: reading a fuzz input piece by piece,
// and a clock that moves on every reading so time limits end a run the same
// way each time it is replayed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace fuzz {

// Takes bytes off the front of the input; past its end every read gives 0.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }
  // A number in 0..bound-1 (bound > 0).
  unsigned Below(unsigned bound) { return Byte() % bound; }
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::size_t n = count < rest_.size() ? count : rest_.size();
    const auto taken = rest_.first(n);
    rest_ = rest_.subspan(n);
    return taken;
  }
  std::span<const std::uint8_t> Rest() { return Take(rest_.size()); }
  std::string_view RestText() {
    const auto bytes = Rest();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
  bool empty() const { return rest_.empty(); }

 private:
  std::span<const std::uint8_t> rest_;
};

// Advances one millisecond each time it is read.
class SteppingClock final : public base::MonotonicClock {
 public:
  std::int64_t NowNanos() const override { return now_ += 1'000'000; }

 private:
  mutable std::int64_t now_ = 0;
};

// Stops the run with a message naming the broken property.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

// A legal cube's 54 facelets, from `moves` face turns read off the input
// (face = byte % 6, turns = byte / 6 % 3 + 1).
std::string ScrambledFacelets(FuzzInput& input, int moves);

}  // namespace fuzz
