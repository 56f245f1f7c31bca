// Square-1 solver: the table build into a fresh object, and Solution over
// 1,000 seeded random positions. Per-call figures are counters in
// milliseconds: mean, median, p99, max; the tail counts solves over 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/solvers/square1/square1.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace sq1 = Skarn::Solvers::Square1;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Twists and non-zero turn amounts of an answer text.
int MoveCount(const std::string& text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/') {
      ++n;
    } else if (text[i] == '(' || text[i] == ',') {
      n += text.compare(i + 1, 2, "0,") != 0 && text.compare(i + 1, 2, "0)") != 0;
    }
  }
  return n;
}

void BM_Square1TableBuild(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto tables = sq1::Tables::Build();
    bytes = tables->Bytes();
    benchmark::DoNotOptimize(tables.get());
  }
  state.counters["table_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Square1TableBuild)->Unit(benchmark::kMillisecond);

void BM_Square1Solution(benchmark::State& state) {
  sq1::Search search;  // builds the process tables outside the timing
  base::RandomSource random(1);
  std::vector<sq1::FullCube> cubes;
  for (int i = 0; i < 1000; ++i) cubes.push_back(sq1::FullCube::RandomCube(random));
  std::vector<double> ms;
  double moves = 0;
  for (auto _ : state) {
    ms.clear();
    moves = 0;
    for (const auto& cube : cubes) {
      const auto start = Clock::now();
      const auto text = search.Solution(cube);
      ms.push_back(Millis(Clock::now() - start));
      moves += text ? MoveCount(*text) : 0;
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["over_100ms"] =
      static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double t) { return t > 100; }));
  state.counters["mean_moves"] = moves / static_cast<double>(cubes.size());
}
BENCHMARK(BM_Square1Solution)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
