// Pyraminx solver: the table build, and per-call times of the shortest
// solve and of the exact 11-move scramble over 1,000 seeded random states.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "bench/table_build.h"
#include "scramble/solvers/pyraminx_solver.h"

namespace {

using Skarn::Solvers::PyraminxSolver;
using Skarn::Solvers::PyraminxSolverState;

std::vector<PyraminxSolverState> States(const PyraminxSolver& solver) {
  base::RandomSource random(1);
  std::vector<PyraminxSolverState> states;
  for (int i = 0; i < 1000; ++i) states.push_back(solver.RandomState(random));
  return states;
}

void BM_PyraminxTableBuild(benchmark::State& state) {
  benchutil::TimeTableBuild<PyraminxSolver::Tables>(state);
}
BENCHMARK(BM_PyraminxTableBuild)->Unit(benchmark::kMillisecond);

void BM_PyraminxSolveIn(benchmark::State& state) {
  const PyraminxSolver solver;
  const auto states = States(solver);
  base::RandomSource random(2);
  std::vector<double> ms;
  for (auto _ : state) {
    ms = benchutil::TimeEach(
        states, [&](const PyraminxSolverState& s) { return solver.SolveIn(s, 11, false, random); });
  }
  benchutil::ReportTimes(state, ms);
}
BENCHMARK(BM_PyraminxSolveIn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PyraminxGenerateExactly(benchmark::State& state) {
  const PyraminxSolver solver;
  const auto states = States(solver);
  base::RandomSource random(3);
  std::vector<double> ms;
  for (auto _ : state) {
    ms = benchutil::TimeEach(states, [&](const PyraminxSolverState& s) {
      return solver.GenerateExactly(s, 11, false, random);
    });
  }
  benchutil::ReportTimes(state, ms);
}
BENCHMARK(BM_PyraminxGenerateExactly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
