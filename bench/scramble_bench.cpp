// Scramble solvers: the 3x3x3 table build and solve times, and the 2x2x2
// optimal solve. Per-call figures over fixed seeded sets are reported as
// counters (milliseconds): mean, median, p99, max.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/side_by_side.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/plain/plain_search.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/two_by_two_solver.h"

namespace {

using Clock = std::chrono::steady_clock;
using Skarn::Solvers::TwoByTwoSolver;
using Skarn::Solvers::TwoByTwoState;
namespace c333 = Skarn::Solvers::Cube333;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int TokenCount(const std::string& text) {
  std::istringstream in(text);
  int n = 0;
  for (std::string t; in >> t;) ++n;
  return n;
}

void ReportTimes(benchmark::State& state, std::vector<double> ms, const std::string& prefix) {
  std::sort(ms.begin(), ms.end());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters[prefix + "mean_ms"] = mean;
  state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
  state.counters[prefix + "p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters[prefix + "max_ms"] = ms.back();
}

void BM_Cube333TableBuild(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto tables = c333::Tables::Build();
    bytes = tables->Bytes();
    benchmark::DoNotOptimize(tables.get());
  }
  state.counters["table_bytes"] = static_cast<double>(bytes);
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
    ms.clear();
    moves = 0;
    for (const auto& cube : cubes) {
      const auto start = Clock::now();
      const std::string solution = search.Solution(cube, 21, 60000, 0, 0);
      ms.push_back(Millis(Clock::now() - start));
      moves += TokenCount(solution);
    }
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
  states.push_back({0, 259});
  return states;
}

template <class Call>
void TwoByTwoTimes(benchmark::State& state, Call call) {
  TwoByTwoSolver solver;
  const auto states = TwoByTwoStates(solver);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (const auto& s : states) {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(call(solver, s));
      ms.push_back(Millis(Clock::now() - start));
    }
  }
  state.counters["distance11_ms"] = ms.back();
  ReportTimes(state, ms, "");
}

void BM_TwoByTwoSolveIn(benchmark::State& state) {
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
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto tables = TwoByTwoSolver::Tables::Build();
    bytes = tables->Bytes();
    benchmark::DoNotOptimize(tables.get());
  }
  state.counters["table_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TwoByTwoTableBuild)->Unit(benchmark::kMillisecond);

}  // namespace
