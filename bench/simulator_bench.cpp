/*
 * Times a fresh cube simulator applying one seeded 20-move text and exposing its facelets; the
 * text is made once, before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "base/random.h"
#include "testing/cube_simulator.h"

namespace {

void BM_SimulatorTwentyMoveText(benchmark::State& state) {
  base::RandomSource random(1);
  const std::string moves = testkit::RandomMoves(random, 20);
  for (auto _ : state) {
    testkit::CubeSimulator cube;
    cube.Apply(moves);
    benchmark::DoNotOptimize(cube.Facelets().data());
  }
}
BENCHMARK(BM_SimulatorTwentyMoveText);

}  // namespace
