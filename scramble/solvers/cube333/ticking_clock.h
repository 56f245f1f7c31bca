#pragma once
// For the 3x3x3 search's tests: a clock that moves one millisecond on at
// every read, so a time limit becomes a count of the search's clock reads
// and a run with limits is repeatable.

#include <cstdint>

#include "base/clock.h"

namespace Skarn::Solvers::Cube333 {

class TickingClock final : public base::MonotonicClock {
 public:
  std::int64_t NowNanos() const override { return (now_ms_++) * 1'000'000; }

 private:
  mutable std::int64_t now_ms_ = 0;
};

}  // namespace Skarn::Solvers::Cube333
