/*
 * Reads std::chrono::steady_clock as whole nanoseconds and hands out one shared clock, built on
 * the first call.
 */
#include "base/clock.h"

namespace base {

std::int64_t SteadyClock::NowNanos() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const MonotonicClock& DefaultClock() {
  static const SteadyClock clock;
  return clock;
}

}  // namespace base
