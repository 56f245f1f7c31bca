// Megaminx random-move scrambles: 77 named big and face turns applied to
// the sticker model, then the framework's distance filter.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "bench/per_call_times.h"
#include "scramble/puzzles/megaminx_puzzle.h"

namespace {

void BM_MegaminxWcaScramble(benchmark::State& state) {
  const Skarn::Puzzles::MegaminxPuzzle puzzle;
  base::RandomSource random(1);
  for (auto _ : state) benchmark::DoNotOptimize(puzzle.GenerateWcaScramble(random));
}
BENCHMARK(BM_MegaminxWcaScramble)->Unit(benchmark::kMillisecond);

void BM_MegaminxWcaScrambleTimes(benchmark::State& state) {
  const Skarn::Puzzles::MegaminxPuzzle puzzle;
  base::RandomSource random(2);
  const std::vector<int> scrambles(200);
  std::vector<double> ms;
  for (auto _ : state) {
    ms = benchutil::TimeEach(scrambles, [&](int) { return puzzle.GenerateWcaScramble(random); });
  }
  benchutil::ReportTimes(state, ms);
}
BENCHMARK(BM_MegaminxWcaScrambleTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
