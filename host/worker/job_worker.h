#pragma once
// The worker's core: one thread that runs queued jobs in order, and the
// hand-over of their reports to the main thread.
//
// The lock guards the queues only; a job runs outside it, so AddEvent never
// waits for a running job. A job's completion is kept here, on the side of
// the main thread: jobs and their reports carry only a number, so a
// completion (which may hold a script function) is called and released on
// the main thread alone.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "host/worker/thread_event.h"

namespace host {

namespace detail {
struct Mailbox;
}

// Lets a job report, also after the job's function has returned (a download
// reports from the web client's thread). The job counts as ended, and its
// completion is released, once the last reporter of the job is gone.
class JobReporter {
 public:
  JobReporter(std::shared_ptr<detail::Mailbox> mailbox, std::uint64_t job);
  ~JobReporter();
  JobReporter(const JobReporter&) = delete;
  JobReporter& operator=(const JobReporter&) = delete;

  // Queues the report for the main thread; dropped once the worker stopped.
  void Report(NotiData report) const;

 private:
  std::shared_ptr<detail::Mailbox> mailbox_;
  std::uint64_t job_;
};

struct JobContext {
  const ThreadEvent& event;
  std::stop_token stop;  // requested when the worker is stopped
  std::shared_ptr<const JobReporter> reporter;
  void Report(NotiData report) const { reporter->Report(std::move(report)); }
};

// Runs on the worker thread. It must touch neither the scripts, nor engine
// objects, nor the bus. Whatever it throws becomes one error line.
using Job = std::function<void(JobContext&)>;
using JobTable = std::map<std::string, Job, std::less<>>;

class JobWorker {
 public:
  // Jobs may be queued at once; they run once Start has made the thread.
  // The log must outlive the worker.
  explicit JobWorker(engine::Log& log);
  ~JobWorker();  // Stop()
  JobWorker(const JobWorker&) = delete;
  JobWorker& operator=(const JobWorker&) = delete;

  // Starts the thread, which runs the jobs of `jobs` by key; nothing once
  // started or stopped.
  void Start(JobTable jobs);
  bool IsStarted() const;

  // Queues the job with its completion (may be empty); any thread, returns
  // at once. A key without a job is dropped when its turn comes, silently.
  void AddEvent(ThreadEvent job, ThreadCompletion completion);

  // Main thread. Takes every waiting report under the lock, then, outside
  // it and in order, calls each report's completion and `forward` with the
  // report, each inside its own catch (a failure is one error line and the
  // next report is still delivered). Returns the number of reports.
  int Deliver(const std::function<void(const NotiData&)>& forward);

  // Asks the running job to stop, joins the thread and drops queued jobs,
  // waiting reports and every later report. Idempotent.
  void Stop();

 private:
  struct Queued {
    std::uint64_t id;
    ThreadEvent event;
  };
  void Run(std::stop_token stop);
  void RunOne(Queued& job, std::stop_token stop);

  JobTable jobs_;  // set before the thread starts, read by it only
  engine::Log& log_;
  std::shared_ptr<detail::Mailbox> mailbox_;  // also guards the job queue
  std::condition_variable_any wake_;
  std::deque<Queued> events_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const ThreadCompletion>> completions_;
  std::uint64_t nextId_ = 1;
  bool started_ = false;
  std::jthread thread_;
};

}  // namespace host
