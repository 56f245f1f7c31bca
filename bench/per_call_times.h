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

struct TimeSummary {
  double mean, median, p99, max;
};

// Sets the four counters, each name after `prefix`, and returns them.
inline TimeSummary ReportTimes(benchmark::State& state, std::vector<double> ms,
                               const std::string& prefix = "") {
  std::sort(ms.begin(), ms.end());
  const TimeSummary summary{
      std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()),
      ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
  state.counters[prefix + "mean_ms"] = summary.mean;
  state.counters[prefix + "median_ms"] = summary.median;
  state.counters[prefix + "p99_ms"] = summary.p99;
  state.counters[prefix + "max_ms"] = summary.max;
  return summary;
}

}  // namespace benchutil
