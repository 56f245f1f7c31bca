#pragma once
// The host's worker thread as a manager on the "GameManager" object. The
// worker is made at the creation callback and started at the start
// callback; each frame the waiting reports go, on the main thread, first to
// the completion given with their job, then to the bus as a message named
// after the report.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/clock.h"
#include "host/bus/base.h"
#include "host/bus/manager_name.h"
#include "host/worker/download_client.h"
#include "host/worker/job_worker.h"
#include "host/worker/thread_event.h"
#include "host/worker/thread_jobs.h"

namespace host {

class ThreadManager : public Manager {
 public:
  // Creation takes the current runtime's solve for "GET_SOLUTION".

  ~ThreadManager() override;

  // Queues a job with its completion; an absent job is not queued. Any
  // thread; returns at once.
  void AddEvent(std::optional<ThreadEvent> job, ThreadCompletion func);

  // Before the start callback: a solve, web client, clock or extra job of
  // this manager's own (tests; the program uses the defaults).
  void SetSolve(SolveFunction solve);
  void SetDownloadClient(std::unique_ptr<DownloadClient> client);
  void SetClock(const base::MonotonicClock& clock);
  void SetJob(std::string key, Job job);

  // Destination of the latest download.
  std::string currDownFile() const;
  std::string TypeName() const override { return "ThreadManager"; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RequireNotStarted() const;
  void Shutdown();

  std::unique_ptr<JobWorker> thread;
  SolveFunction solve_;
  std::unique_ptr<DownloadClient> downloads_;
  const base::MonotonicClock* clock_ = &base::DefaultClock();
  JobTable extraJobs_;
  mutable std::mutex fileMutex_;
  std::string currDownFile_;
};

// Base's accessor sits beside the class it returns, so the bus needs no
// manager above it.
inline host::ThreadManager* Base::ThreadManager() {
  return CachedManager(m_ThreadMgr, ManagerName::Thread);
}

}  // namespace host
