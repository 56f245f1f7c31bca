#pragma once
// Per-call times over a fixed set of inputs, reported as benchmark counters
// in milliseconds: mean, median, p99 and maximum.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

namespace benchutil {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Times `call` once per element of `inputs`, and hands each result to `use`
// outside the timing.
template <class Input, class Call, class Use>
std::vector<double> TimeEach(const std::vector<Input>& inputs, Call call, Use use) {
  std::vector<double> ms;
  ms.reserve(inputs.size());
  for (const Input& input : inputs) {
    const auto start = Clock::now();
    const auto result = call(input);
    ms.push_back(Millis(Clock::now() - start));
    use(result);
  }
  return ms;
}

template <class Input, class Call>
std::vector<double> TimeEach(const std::vector<Input>& inputs, Call call) {
  return TimeEach(inputs, call, [](const auto& result) { benchmark::DoNotOptimize(result); });
}

inline void ReportTimes(benchmark::State& state, std::vector<double> ms,
                        const std::string& prefix = "") {
  std::sort(ms.begin(), ms.end());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters[prefix + "mean_ms"] = mean;
  state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
  state.counters[prefix + "p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters[prefix + "max_ms"] = ms.back();
}

}  // namespace benchutil
