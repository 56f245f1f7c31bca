#pragma once
// Runs a plain build and the fast build of one path on the same inputs in one
// benchmark run, alternating passes so that both see the same machine load,
// and reports both and their ratio as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/per_call_times.h"

namespace bench {

using SideClock = std::chrono::steady_clock;

inline double Nanos(SideClock::duration d) {
  return std::chrono::duration<double, std::nano>(d).count();
}

// Throughput form: each benchmark iteration is one pass of `plain` and one of
// `fast` over all items. Counters: ns per item of each, fast / plain, and the
// fast build's items per second (M/s).
template <typename Items, typename Plain, typename Fast>
void ThroughputSideBySide(benchmark::State& state, const Items& items, Plain plain, Fast fast) {
  double plainNs = 0, fastNs = 0;
  for (auto _ : state) {
    auto start = SideClock::now();
    for (const auto& item : items) benchmark::DoNotOptimize(plain(item));
    plainNs += Nanos(SideClock::now() - start);
    start = SideClock::now();
    for (const auto& item : items) benchmark::DoNotOptimize(fast(item));
    fastNs += Nanos(SideClock::now() - start);
  }
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(items.size());
  state.counters["plain_ns"] = plainNs / n;
  state.counters["fast_ns"] = fastNs / n;
  state.counters["ratio"] = fastNs / plainNs;
  state.counters["fast_M_per_s"] = n / fastNs * 1e3;
  state.counters["plain_M_per_s"] = n / plainNs * 1e3;
}

// Per-call form for solvers: every item is timed alone. The items go in
// blocks of kBlock, each block solved by the plain build and then by the fast
// one, so both run with their own tables warm and under the same load.
// Counters (milliseconds): mean, median, p99 and max of each, and the fast
// build's mean, median and p99 over the plain build's.
template <typename Items, typename Plain, typename Fast>
void PerCallSideBySide(benchmark::State& state, const Items& items, Plain plain, Fast fast) {
  constexpr std::size_t kBlock = 50;
  std::vector<double> plainMs, fastMs;
  const auto time = [](auto& solve, const auto& item, std::vector<double>& ms) {
    const auto start = SideClock::now();
    benchmark::DoNotOptimize(solve(item));
    ms.push_back(Nanos(SideClock::now() - start) / 1e6);
  };
  for (auto _ : state) {
    for (std::size_t first = 0; first < items.size(); first += kBlock) {
      const std::size_t last = std::min(items.size(), first + kBlock);
      for (std::size_t i = first; i < last; ++i) time(plain, items[i], plainMs);
      for (std::size_t i = first; i < last; ++i) time(fast, items[i], fastMs);
    }
  }
  const auto p = benchutil::ReportTimes(state, plainMs, "plain_");
  const auto f = benchutil::ReportTimes(state, fastMs, "fast_");
  state.counters["ratio_mean"] = f.mean / p.mean;
  state.counters["ratio_median"] = f.median / p.median;
  state.counters["ratio_p99"] = f.p99 / p.p99;
}

}  // namespace bench
