#include "host/worker/thread_manager.h"

#include <stdexcept>

#include "engine/world.h"
#include "host/runtime.h"

namespace host {
namespace {

SolveFunction& DefaultSolve() { return Runtime::Current().solve(); }

}  // namespace

ThreadManager::~ThreadManager() { Shutdown(); }

void ThreadManager::Awake() {
  solve_ = DefaultSolve();
  thread = std::make_unique<JobWorker>(world().log());
}

void ThreadManager::Start() {
  if (!downloads_) downloads_ = MakeCurlDownloadClient();
  JobTable jobs = StandardJobs({.solve = solve_,
                                .downloads = downloads_.get(),
                                .clock = clock_,
                                .log = &world().log(),
                                .onDownloadStarted = [this](const std::string& file) {
                                  std::lock_guard lock(fileMutex_);
                                  currDownFile_ = file;
                                }});
  for (auto& [key, job] : extraJobs_) jobs.insert_or_assign(key, job);
  thread->Start(std::move(jobs));
}

void ThreadManager::Update() {
  thread->Deliver([this](const NotiData& report) {
    facade().SendMessageCommand(report.evName, report.evParam);
  });
}

void ThreadManager::OnDestroy() { Shutdown(); }

void ThreadManager::Shutdown() {
  if (thread) thread->Stop();
  downloads_.reset();  // aborts running downloads and joins their threads
}

void ThreadManager::AddEvent(std::optional<ThreadEvent> job, ThreadCompletion func) {
  if (!job || !thread) return;
  thread->AddEvent(std::move(*job), std::move(func));
}

void ThreadManager::RequireNotStarted() const {
  if (thread && thread->IsStarted()) {
    throw std::logic_error("ThreadManager: the worker has started already");
  }
}

void ThreadManager::SetSolve(SolveFunction solve) {
  RequireNotStarted();
  solve_ = std::move(solve);
}

void ThreadManager::SetDownloadClient(std::unique_ptr<DownloadClient> client) {
  RequireNotStarted();
  downloads_ = std::move(client);
}

void ThreadManager::SetClock(const base::MonotonicClock& clock) {
  RequireNotStarted();
  clock_ = &clock;
}

void ThreadManager::SetJob(std::string key, Job job) {
  RequireNotStarted();
  extraJobs_.insert_or_assign(std::move(key), std::move(job));
}

std::string ThreadManager::currDownFile() const {
  std::lock_guard lock(fileMutex_);
  return currDownFile_;
}

}  // namespace host
