// Skewb solver: the table build, and per-call times of the shortest
// solution (exact searches of length 0, 1, ... until one answers) over
// 1,000 seeded random states.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "bench/table_build.h"
#include "scramble/solvers/skewb_solver.h"

namespace {

using Skarn::Solvers::SkewbSolver;
using State = SkewbSolver::SkewbSolverState;

void BM_SkewbTableBuild(benchmark::State& state) {
  benchutil::TimeTableBuild<SkewbSolver::Tables>(state);
}
BENCHMARK(BM_SkewbTableBuild)->Unit(benchmark::kMillisecond);

void BM_SkewbShortest(benchmark::State& state) {
  SkewbSolver solver;
  base::RandomSource draws(1);
  std::vector<State> states;
  for (int i = 0; i < 1000; ++i) states.push_back(solver.RandomState(draws));
  base::RandomSource random(2);
  std::vector<double> ms;
  double moves = 0;
  for (auto _ : state) {
    moves = 0;
    ms = benchutil::TimeEach(states, [&](const State& s) {
      for (int length = 0; length <= SkewbSolver::MaxSolutionLength; ++length) {
        if (std::optional<std::string> text = solver.SolveIn(s, length, random)) {
          moves += length;
          return text;
        }
      }
      return std::optional<std::string>();
    });
  }
  benchutil::ReportTimes(state, ms);
  state.counters["mean_length"] = moves / static_cast<double>(states.size());
}
BENCHMARK(BM_SkewbShortest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
