// The worker thread: how soon an idle worker starts a queued job.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "engine/log.h"
#include "host/job_worker.h"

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

}  // namespace
