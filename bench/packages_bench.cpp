// Resource packages: an asynchronous load of a 1 MiB package with two
// dependencies (SHA-256 checks included), driven at 30 frames a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/random.h"
#include "engine/content_format.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/resources/resource_manager.h"
#include "host/util/paths.h"
#include "testing/host_runtime.h"
#include "testing/package_fixture.h"
#include "testing/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
// One thirtieth of a second in whole microseconds, in step with the 1.0 / 30 passed to RunFrame.
constexpr auto kFrame = std::chrono::microseconds(33'333);

// The same size and seed give the same bytes, so the package contents do not vary between runs.
std::string RandomBytes(std::size_t size, std::uint64_t seed) {
  base::RandomSource random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random.Next(256));
  return bytes;
}

// Runs one frame at the frame rate; returns the frame's own time in ms.
double PacedFrame(engine::World& world) {
  const auto start = Clock::now();
  world.RunFrame(1.0 / 30);
  const auto end = Clock::now();
  // The deadline counts from the frame's start: a 10 ms frame sleeps for about 23 ms more, and one
  // longer than kFrame does not wait. `end` is taken before this, so the sleep is not part of the
  // returned time.
  std::this_thread::sleep_until(start + kFrame);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_AsyncLoadOfAOneMegabytePackage(benchmark::State& state) {
  testkit::TempDir data;
  testkit::PackInto({.files = {{"packages/big/Payload.bytes", RandomBytes(1 << 20, 1)},
                               {"packages/big/Big.prefab.json", R"({"name":"Big"})"},
                               {"packages/dep1/One.bytes", RandomBytes(64 << 10, 2)},
                               {"packages/dep2/Two.bytes", RandomBytes(64 << 10, 3)}},
                     .dependencies = {{"big", {"dep1", "dep2"}}}},
                    data.path());
  testkit::HostRuntime runtime(
      {.paths = host::PathSettings{data.Slashed(), data.Slashed(), data.Slashed()}});
  engine::World& world = runtime.world;
  world.log().SetSink({});
  world.CreateObject(host::ManagerName::Game);
  auto* resources = host::Facade::AddManager<host::ResourceManager>(host::ManagerName::Resource);
  bool ready = false;
  resources->Initialize(std::string(engine::kManifestPackageName), [&] { ready = true; });
  while (!ready) PacedFrame(world);

  double frames = 0, worstFrameMs = 0, frameMsSum = 0;
  for (auto _ : state) {
    bool loaded = false;
    const auto start = Clock::now();
    resources->LoadPrefab("big", {"Big"},
                          host::AssetsAction([&](const host::AssetList&) { loaded = true; }));
    double iterationWorst = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    int count = 0;
    while (!loaded) {
      const double ms = PacedFrame(world);
      iterationWorst = std::max(iterationWorst, ms);
      frameMsSum += ms;
      ++count;
    }
    frames += count;
    worstFrameMs = std::max(worstFrameMs, iterationWorst);
    resources->UnloadAssetBundle("big");  // the next load reads all three again
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames_to_callback"] = frames / iterations;
  state.counters["worst_frame_ms"] = worstFrameMs;
  state.counters["mean_frame_ms"] = frameMsSum / std::max(frames, 1.0);
}
BENCHMARK(BM_AsyncLoadOfAOneMegabytePackage)
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
