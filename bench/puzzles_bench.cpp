// Scramble and 2x2x2 solution throughput. Every benchmark builds the solver
// tables before its timed loop.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/entry_points.h"
#include "scramble/puzzles/cube_puzzle.h"
#include "scramble/puzzles/cube_scramble_text.h"
#include "scramble/puzzles/three_by_three_cube_puzzle.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/two_by_two_solver.h"
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"

namespace {

void ReportRate(benchmark::State& state, const char* name) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// 3x3x3 random-state scrambles: random state, a search of at least 200 ms,
// the 21-move builder pass and the distance filter.
void BM_Scramble333(benchmark::State& state) {
  base::RandomSource random(1);
  Skarn::GetWCAFormula3(random);
  for (auto _ : state) benchmark::DoNotOptimize(Skarn::GetWCAFormula3(random));
  ReportRate(state, "scrambles/s");
}
BENCHMARK(BM_Scramble333)->Unit(benchmark::kMillisecond)->MinTime(3);

// The part of a 3x3x3 scramble outside the solver's search: the random
// state, the builder pass over a found scramble and the distance filter.
void BM_Scramble333WithoutSearch(benchmark::State& state) {
  const Skarn::Puzzles::ThreeByThreeCubePuzzle puzzle;
  base::RandomSource random(2);
  const std::vector<std::string> scrambles{
      Skarn::GetWCAFormula3(random), Skarn::GetWCAFormula3(random), Skarn::GetWCAFormula3(random)};
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Skarn::Solvers::Cube333::Tools::RandomCube(random));
    const auto drawn =
        Skarn::Puzzles::BuildScrambleFromText(puzzle, scrambles[next++ % scrambles.size()]);
    benchmark::DoNotOptimize(puzzle.SolveIn(drawn.State, puzzle.WcaMinScrambleDistance() - 1));
  }
}
BENCHMARK(BM_Scramble333WithoutSearch)->Unit(benchmark::kMillisecond);

void BM_Scramble222(benchmark::State& state) {
  base::RandomSource random(3);
  Skarn::GetWCAFormula2(random);
  for (auto _ : state) benchmark::DoNotOptimize(Skarn::GetWCAFormula2(random));
  ReportRate(state, "scrambles/s");
}
BENCHMARK(BM_Scramble222)->Unit(benchmark::kMillisecond);

// 2x2x2 sticker texts of random positions, and the same positions as
// solver states.
struct Positions222 {
  Positions222() {
    const Skarn::Puzzles::CubePuzzle puzzle(2);
    base::RandomSource random(4);
    for (int i = 0; i < 1000; ++i) {
      const std::string moves = testkit::RandomMoves(random, 25);
      texts.push_back(testkit::CornerFacelets(testkit::ApplyMoves(moves)));
      const auto cube = puzzle.GetSolvedState()->ApplyAlgorithm(moves);
      states.push_back(
          dynamic_cast<const Skarn::Puzzles::CubePuzzle::CubeState&>(*cube).ToTwoByTwoState());
    }
  }
  std::vector<std::string> texts;
  std::vector<Skarn::Solvers::TwoByTwoState> states;
};

void BM_Solution222(benchmark::State& state) {
  const Positions222 positions;
  Skarn::GetCubeSulotionBy222ByWhite(positions.texts[0]);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Skarn::GetCubeSulotionBy222ByWhite(positions.texts[next++ % positions.texts.size()]));
  }
  ReportRate(state, "calls/s");
}
BENCHMARK(BM_Solution222)->Unit(benchmark::kMicrosecond);

// The solver alone on random states, to set the entry point's parsing and
// checks against.
void BM_Solver222Alone(benchmark::State& state) {
  const Positions222 positions;
  const Skarn::Solvers::TwoByTwoSolver solver;
  solver.SolveIn(positions.states[0], 11);
  std::size_t next = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        solver.SolveIn(positions.states[next++ % positions.states.size()], 11));
  ReportRate(state, "calls/s");
}
BENCHMARK(BM_Solver222Alone)->Unit(benchmark::kMicrosecond);

}  // namespace
