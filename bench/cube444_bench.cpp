// 4x4x4 reduction solver: the table build into a fresh object (time per
// step, bytes per table, the transient raw-to-sym table) and solves of 50
// seeded random states on the real clock (times and lengths per stage).
// Figures are counters: milliseconds, bytes, moves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube444/search.h"
#include "scramble/solvers/cube444/tables.h"

namespace {

using benchutil::Clock;
using benchutil::Millis;
namespace c444 = Skarn::Solvers::Cube444;

void BM_Cube444TableBuild(benchmark::State& state) {
  // Steps 0..5 build Center1, 6 Center2, 7 Center3, 8..10 Edge3 (10: its
  // distance table).
  std::array<double, c444::Tables::kSteps> stepMs{};
  std::size_t bytes = 0, raw2symBytes = 0;
  std::array<std::size_t, 4> partBytes{};
  for (auto _ : state) {
    auto t = std::make_unique<c444::Tables>();
    for (int i = 0; i < c444::Tables::kSteps; ++i) {
      const auto start = Clock::now();
      t->InitIdx(i);
      stepMs[static_cast<std::size_t>(i)] = Millis(Clock::now() - start);
      raw2symBytes = std::max(raw2symBytes, t->center1.Raw2sym.size() * sizeof(std::int32_t));
    }
    bytes = t->Bytes();
    partBytes = {t->center1.Bytes(), t->center2.Bytes(), t->center3.Bytes(), t->edge3.Bytes()};
    benchmark::DoNotOptimize(t.get());
  }
  const double total = std::accumulate(stepMs.begin(), stepMs.end(), 0.0);
  state.counters["build_ms"] = total;
  state.counters["center1_ms"] = std::accumulate(stepMs.begin(), stepMs.begin() + 6, 0.0);
  state.counters["center2_ms"] = stepMs[6];
  state.counters["center3_ms"] = stepMs[7];
  state.counters["edge3_ms"] = stepMs[8] + stepMs[9] + stepMs[10];
  state.counters["edge3_prun_ms"] = stepMs[10];
  state.counters["edge3_prun_share"] = stepMs[10] / total;
  state.counters["table_bytes"] = static_cast<double>(bytes);
  state.counters["center1_bytes"] = static_cast<double>(partBytes[0]);
  state.counters["center2_bytes"] = static_cast<double>(partBytes[1]);
  state.counters["center3_bytes"] = static_cast<double>(partBytes[2]);
  state.counters["edge3_bytes"] = static_cast<double>(partBytes[3]);
  state.counters["with_333_bytes"] =
      static_cast<double>(bytes + Skarn::Solvers::Cube333::Tools::Init().Bytes());
  // Beside the kept tables the build holds the raw-to-sym table and a bit
  // per raw state while the phase-1 classes and move table are made.
  state.counters["transient_bytes"] =
      static_cast<double>(raw2symBytes + c444::Center1Tables::N_RAW / 8);
}
BENCHMARK(BM_Cube444TableBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Cube444RandomState(benchmark::State& state) {
  c444::Search::Init();
  c444::Search search;
  std::vector<double> ms;
  std::vector<int> lengths;
  std::array<double, 4> stageSum{};
  for (auto _ : state) {
    ms.clear();
    lengths.clear();
    stageSum = {};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      base::RandomSource random(seed);
      const auto start = Clock::now();
      benchmark::DoNotOptimize(search.RandomState(random));
      ms.push_back(Millis(Clock::now() - start));
      lengths.push_back(search.totlen());
      const auto stages = search.StageLengths();
      for (std::size_t k = 0; k < 4; ++k) stageSum[k] += stages[k];
    }
  }
  benchutil::ReportTimes(state, ms);
  const double n = static_cast<double>(ms.size());
  state.counters["mean_length"] = std::accumulate(lengths.begin(), lengths.end(), 0.0) / n;
  state.counters["max_length"] = *std::max_element(lengths.begin(), lengths.end());
  state.counters["phase1_mean"] = stageSum[0] / n;
  state.counters["phase2_mean"] = stageSum[1] / n;
  state.counters["phase3_mean"] = stageSum[2] / n;
  state.counters["cube333_mean"] = stageSum[3] / n;
}
BENCHMARK(BM_Cube444RandomState)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
