// The first two-phase solve of a fresh process against a repeat of the same
// solve: the embedded tables are read in place, so the difference is only
// the first touch of their pages. Run as its own program so that nothing
// has used the solver before.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "base/random.h"
#include "twophase/cube_solution_interface.h"
#include "twophase/tools.h"

namespace {

double TimedSolveMillis(const std::string& cube) {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(Tessel::CubeSolutionInterface::Solution(cube).data());
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_FirstSolveMinusRepeat(benchmark::State& state) {
  base::RandomSource random(20261227);
  const std::string cube = Tessel::Tools::randomCube(random);
  double first = 0, repeat = 0;
  for (auto _ : state) {
    first = TimedSolveMillis(cube);
    repeat = TimedSolveMillis(cube);
  }
  state.counters["first_ms"] = first;
  state.counters["repeat_ms"] = repeat;
  state.counters["first_minus_repeat_ms"] = first - repeat;
}
BENCHMARK(BM_FirstSolveMinusRepeat)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
