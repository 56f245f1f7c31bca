// Square-1 solver: the table build into a fresh object, and Solution over
// 1,000 seeded random positions. Per-call figures are counters in
// milliseconds: mean, median, p99, max; the tail counts solves over 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "bench/table_build.h"
#include "scramble/solvers/square1/square1.h"

namespace {

namespace sq1 = Skarn::Solvers::Square1;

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
  benchutil::TimeTableBuild<sq1::Tables>(state);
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
    moves = 0;
    ms = benchutil::TimeEach(
        cubes, [&](const sq1::FullCube& cube) { return search.Solution(cube); },
        [&](const auto& text) { moves += text ? MoveCount(*text) : 0; });
  }
  benchutil::ReportTimes(state, ms);
  state.counters["over_100ms"] =
      static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double t) { return t > 100; }));
  state.counters["mean_moves"] = moves / static_cast<double>(cubes.size());
}
BENCHMARK(BM_Square1Solution)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
