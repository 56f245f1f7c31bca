// The worker thread: how soon an idle worker starts a queued job, and the
// round trip of a solve from the queue to its completion at 30 frames a
// second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "engine/log.h"
#include "engine/world.h"
#include "host/bus/manager_name.h"
#include "host/worker/job_worker.h"
#include "host/worker/thread_manager.h"
#include "testing/host_runtime.h"
#include "testing/random_cube.h"
#include "twophase/cube_solution_interface.h"

namespace {

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

// AddEvent to the first line of the job, with the worker idle before each
// job (it has been waiting for 2 ms).
void BM_IdleWorkerJobStart(benchmark::State& state) {
  engine::Log log;
  log.SetSink({});
  const base::MonotonicClock& clock = base::DefaultClock();
  std::atomic<std::int64_t> startedAt{0};
  host::JobWorker worker(log);
  host::JobTable jobs;
  jobs.emplace("PING", [&](host::JobContext&) { startedAt.store(clock.NowNanos()); });
  worker.Start(std::move(jobs));
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    startedAt = 0;
    worker.Deliver({});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.ResumeTiming();
    const std::int64_t queuedAt = clock.NowNanos();
    worker.AddEvent(host::ThreadEvent{"PING", {}}, {});
    while (startedAt.load() == 0) {
    }
    micros.push_back(static_cast<double>(startedAt.load() - queuedAt) / 1e3);
  }
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_IdleWorkerJobStart)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 1,000 seeded random states, one at a time: queued just after a frame,
// delivered by a later frame of a world paced at 30 frames a second.
void BM_SolveRoundTripAt30Fps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(33'333);
  testkit::HostRuntime host;
  engine::World& world = host.world;
  world.log().SetSink({});
  auto* threads = world.CreateObject(host::ManagerName::Game).AddComponent<host::ThreadManager>();
  std::atomic<std::int64_t> solveNanos{0};
  threads->SetSolve([&](std::string_view facelets, std::stop_token stop) {
    const base::Stopwatch watch;
    auto moves = Tessel::CubeSolutionInterface::Solution(facelets, std::move(stop));
    solveNanos = watch.ElapsedNanos();
    return moves;
  });
  world.RunFrame(1.0 / 30);  // starts the worker
  base::RandomSource random(1000);
  std::vector<double> roundTrips, solves;
  for (auto _ : state) {
    const std::string facelets = testkit::RandomLegalFacelets(random);
    bool done = false;
    Clock::time_point answered;
    const auto queued = Clock::now();
    threads->AddEvent(host::ThreadEvent{host::NotiConst::GET_SOLUTION, {facelets}},
                      [&](const host::NotiData&) {
                        answered = Clock::now();
                        done = true;
                      });
    auto frameStart = queued;
    while (!done) {
      std::this_thread::sleep_until(frameStart + kFrame);
      frameStart = Clock::now();
      world.RunFrame(1.0 / 30);
    }
    roundTrips.push_back(std::chrono::duration<double, std::milli>(answered - queued).count());
    solves.push_back(static_cast<double>(solveNanos.load()) / 1e6);
  }
  double roundTripSum = 0, solveSum = 0, worstOverhead = 0;
  for (std::size_t i = 0; i < roundTrips.size(); ++i) {
    roundTripSum += roundTrips[i];
    solveSum += solves[i];
    worstOverhead = std::max(worstOverhead, roundTrips[i] - solves[i]);
  }
  const double n = static_cast<double>(roundTrips.size());
  state.counters["round_trip_mean_ms"] = roundTripSum / n;
  state.counters["round_trip_p99_ms"] = Percentile(roundTrips, 0.99);
  state.counters["solve_mean_ms"] = solveSum / n;
  state.counters["worst_added_ms"] = worstOverhead;
}
BENCHMARK(BM_SolveRoundTripAt30Fps)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
