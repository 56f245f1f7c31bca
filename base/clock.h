#pragma once
// An injectable monotonic clock, so stopwatches and time limits can be driven
// by tests without sleeping.

#include <chrono>
#include <cstdint>

namespace base {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  // Nanoseconds since an arbitrary fixed origin; never goes back.
  virtual std::int64_t NowNanos() const = 0;
  std::int64_t NowMillis() const { return NowNanos() / 1'000'000; }
};

// std::chrono::steady_clock.
class SteadyClock final : public MonotonicClock {
 public:
  std::int64_t NowNanos() const override;
};

// The process-wide steady clock.
const MonotonicClock& DefaultClock();

// A clock that moves only when told to; for tests.
class ManualClock final : public MonotonicClock {
 public:
  explicit ManualClock(std::int64_t start_nanos = 0) : now_(start_nanos) {}
  std::int64_t NowNanos() const override { return now_; }
  void AdvanceNanos(std::int64_t nanos) { now_ += nanos; }
  void AdvanceMillis(std::int64_t millis) { now_ += millis * 1'000'000; }

 private:
  std::int64_t now_;
};

// Measures elapsed time on a monotonic clock.
class Stopwatch {
 public:
  explicit Stopwatch(const MonotonicClock& clock = DefaultClock())
      : clock_(&clock), start_(clock.NowNanos()) {}
  void Restart() { start_ = clock_->NowNanos(); }
  std::int64_t ElapsedNanos() const { return clock_->NowNanos() - start_; }
  std::int64_t ElapsedMillis() const { return ElapsedNanos() / 1'000'000; }

 private:
  const MonotonicClock* clock_;
  std::int64_t start_;
};

}  // namespace base
