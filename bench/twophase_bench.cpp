// Two-phase solver speed on random states (not short scrambles), one thread.
// The states come from Tools::randomCube seeded with kSeed, so every run
// solves the same set.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "bench/side_by_side.h"
#include "twophase/cube_solution_interface.h"
#include "twophase/plain/plain_search.h"
#include "twophase/search.h"
#include "twophase/tools.h"

namespace {

constexpr std::uint64_t kSeed = 20261227;
constexpr int kStates = 1000;

// A doubled upper-case letter is one half turn.
int MoveCount(const Tessel::MoveList& moves) {
  int count = 0;
  for (std::size_t i = 0; i < moves.size(); ++i, ++count) {
    if (i + 1 < moves.size() && moves[i] == moves[i + 1]) ++i;
  }
  return count;
}

void BM_SolveRandomStates(benchmark::State& state) {
  base::RandomSource random(kSeed);
  std::vector<std::string> cubes;
  for (int i = 0; i < kStates; ++i) cubes.push_back(Tessel::Tools::randomCube(random));
  std::vector<double> millis;
  long moves = 0;
  for (auto _ : state) {
    millis = benchutil::TimeEach(
        cubes,
        [](const std::string& cube) { return Tessel::CubeSolutionInterface::Solution(cube); },
        [&moves](const Tessel::MoveList& answer) {
          moves += MoveCount(answer);
          benchmark::DoNotOptimize(answer.data());
        });
  }
  benchutil::ReportTimes(state, millis);
  state.counters["mean_moves"] = static_cast<double>(moves) / static_cast<double>(millis.size());
}
BENCHMARK(BM_SolveRandomStates)->Iterations(1)->Unit(benchmark::kMillisecond);

// The plain transcription and the library on the same 1,000 states, each
// state solved by both in turn.
void BM_SolveSideBySide(benchmark::State& state) {
  base::RandomSource random(kSeed);
  std::vector<std::string> cubes;
  for (int i = 0; i < kStates; ++i) cubes.push_back(Tessel::Tools::randomCube(random));
  bench::PerCallSideBySide(
      state, cubes,
      [](const std::string& cube) {
        return Tessel::Plain::Solve(*Tessel::Tools::readCube(cube), 22);
      },
      [](const std::string& cube) { return Tessel::Search::solution(cube, 22, 40, false); });
}
BENCHMARK(BM_SolveSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
