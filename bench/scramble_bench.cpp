// Scramble solvers: the 3x3x3 table build (time and bytes: the first solve
// of a process pays it once, and the per-call figures leave it out) and
// solve times, alone and side by side with the plain build, and the 2x2x2
// optimal solve. Per-call figures over fixed seeded sets are reported as
// counters (milliseconds): mean, median, p99, max.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "bench/side_by_side.h"
#include "bench/table_build.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/plain/plain_search.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/two_by_two_solver.h"

namespace {

using benchutil::ReportTimes;
using Skarn::Solvers::TwoByTwoSolver;
using Skarn::Solvers::TwoByTwoState;
namespace c333 = Skarn::Solvers::Cube333;

// Counts tokens parted by whitespace, so repeated spaces add nothing: "R U2  F'" gives 3 and an
// empty text gives 0.
int TokenCount(const std::string& text) {
  std::istringstream in(text);
  int n = 0;
  for (std::string t; in >> t;) ++n;
  return n;
}

void BM_Cube333TableBuild(benchmark::State& state) {
  benchutil::TimeTableBuild<c333::Tables>(state);
}
BENCHMARK(BM_Cube333TableBuild)->Unit(benchmark::kMillisecond);

void BM_Cube333Solution(benchmark::State& state) {
  c333::Tools::Init();
  base::RandomSource random(1);
  std::vector<std::string> cubes;
  for (int i = 0; i < 1000; ++i) cubes.push_back(c333::Tools::RandomCube(random));
  c333::Search search;
  std::vector<double> ms;
  double moves = 0;
  for (auto _ : state) {
    moves = 0;
    ms = benchutil::TimeEach(
        cubes, [&](const std::string& cube) { return search.Solution(cube, 21, 60000, 0, 0); },
        [&](const std::string& solution) { moves += TokenCount(solution); });
  }
  ReportTimes(state, ms, "");
  state.counters["mean_length"] = moves / static_cast<double>(cubes.size());
}
BENCHMARK(BM_Cube333Solution)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain build and the library on the same 1,000 cubes in one run.
void BM_Cube333SolutionSideBySide(benchmark::State& state) {
  c333::Tools::Init();
  base::RandomSource random(1);
  std::vector<std::string> cubes;
  for (int i = 0; i < 1000; ++i) cubes.push_back(c333::Tools::RandomCube(random));
  c333::Plain::PlainSearch plain;
  c333::Search search;
  bench::PerCallSideBySide(
      state, cubes, [&](const std::string& cube) { return plain.Solution(cube, 21, 60000, 0, 0); },
      [&](const std::string& cube) { return search.Solution(cube, 21, 60000, 0, 0); });
}
BENCHMARK(BM_Cube333SolutionSideBySide)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 seeded random states plus one at the largest distance (11).
std::vector<TwoByTwoState> TwoByTwoStates(const TwoByTwoSolver& solver) {
  base::RandomSource random(2);
  std::vector<TwoByTwoState> states;
  for (int i = 0; i < 1000; ++i) states.push_back(solver.RandomState(random));
  // This state must stay last, because TwoByTwoTimes takes the last time measured as the one for
  // distance 11.
  states.push_back({0, 259});
  return states;
}

template <class Call>
void TwoByTwoTimes(benchmark::State& state, Call call) {
  TwoByTwoSolver solver;
  const auto states = TwoByTwoStates(solver);
  std::vector<double> ms;
  for (auto _ : state) {
    ms = benchutil::TimeEach(states, [&](const TwoByTwoState& s) { return call(solver, s); });
  }
  state.counters["distance11_ms"] = ms.back();
  ReportTimes(state, ms, "");
}

void BM_TwoByTwoSolveIn(benchmark::State& state) {
  // The 11 passed here equals the largest distance, that of the state added at the end of the set.
  TwoByTwoTimes(state, [](const TwoByTwoSolver& solver, const TwoByTwoState& s) {
    return solver.SolveIn(s, 11);
  });
}
BENCHMARK(BM_TwoByTwoSolveIn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TwoByTwoGenerateExactly(benchmark::State& state) {
  TwoByTwoTimes(state, [](const TwoByTwoSolver& solver, const TwoByTwoState& s) {
    return solver.GenerateExactly(s, 11);
  });
}
BENCHMARK(BM_TwoByTwoGenerateExactly)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TwoByTwoTableBuild(benchmark::State& state) {
  benchutil::TimeTableBuild<TwoByTwoSolver::Tables>(state);
}
BENCHMARK(BM_TwoByTwoTableBuild)->Unit(benchmark::kMillisecond);

}  // namespace
