#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/side_by_side.h"
#include "cfop/facelets.h"
#include "cfop/plain/plain_solver.h"
#include "testing/random_cube.h"

namespace {

constexpr int kCubes = 1000;

const std::vector<std::string>& Cubes() {
  static const std::vector<std::string> cubes = [] {
    base::RandomSource random(2027);
    std::vector<std::string> out;
    for (int i = 0; i < kCubes; ++i) out.push_back(testkit::RandomLegalFacelets(random));
    return out;
  }();
  return cubes;
}

int Moves(const std::string& s) {
  // Counts spaces and adds one, so "R U R'" gives 3; the empty string needs its own case, or it
  // would give 1.
  return s.empty() ? 0 : static_cast<int>(std::count(s.begin(), s.end(), ' ')) + 1;
}

// One full solve, facelets to the Solve result, per iteration; the counters
// give the mean move counts per stage (stepwise strings) and in total.
void BM_CfopSolve(benchmark::State& state) {
  const std::vector<std::string>& cubes = Cubes();
  double cross = 0, f2l = 0, oll = 0, pll = 0, total = 0;
  for (const std::string& c : cubes) {
    const Brevik::FaceletStepSolution steps = Brevik::SolveFaceletsByStep(c);
    cross += Moves(steps.Cross);
    f2l += Moves(steps.F2L);
    oll += Moves(steps.OLL);
    pll += Moves(steps.PLL);
    total += Brevik::SolveFacelets(c).Length;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    Brevik::FaceletSolution result = Brevik::SolveFacelets(cubes[i]);
    benchmark::DoNotOptimize(result);
    i = (i + 1) % cubes.size();
  }
  // The sums come from the untimed pass over all kCubes cubes, so the means do not depend on the
  // iteration count.
  state.counters["cross"] = cross / kCubes;
  state.counters["f2l"] = f2l / kCubes;
  state.counters["oll"] = oll / kCubes;
  state.counters["pll"] = pll / kCubes;
  state.counters["total"] = total / kCubes;
}
BENCHMARK(BM_CfopSolve)->Unit(benchmark::kMicrosecond);

// The plain build and the library on the same cubes in one run.
void BM_CfopSolveSideBySide(benchmark::State& state) {
  bench::ThroughputSideBySide(
      state, Cubes(), [](const std::string& c) { return Brevik::Plain::SolveFacelets(c); },
      [](const std::string& c) { return Brevik::SolveFacelets(c); });
}
BENCHMARK(BM_CfopSolveSideBySide)->Unit(benchmark::kMillisecond);

}  // namespace
