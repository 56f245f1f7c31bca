#include "host/worker/job_worker.h"

#include <exception>
#include <utility>

namespace host {
namespace detail {

// The report queue and the lock of both queues.
struct Mailbox {
  struct Item {
    std::uint64_t job;
    std::optional<NotiData> report;  // none: the job has ended
  };
  std::mutex m_lockObject;
  std::vector<Item> items;
  bool closed = false;

  void Post(std::uint64_t job, std::optional<NotiData> report) {
    std::lock_guard lock(m_lockObject);
    if (!closed) items.push_back({job, std::move(report)});
  }
};

}  // namespace detail

namespace {

// Runs `body`; what it throws becomes one error line starting with `what`.
template <class F>
void Guarded(engine::Log& log, const std::string& what, F&& body) noexcept {
  try {
    body();
  } catch (const std::exception& error) {
    log.Error(what + error.what());
  } catch (...) {
    log.Error(what + "unknown exception");
  }
}

}  // namespace

JobReporter::JobReporter(std::shared_ptr<detail::Mailbox> mailbox, std::uint64_t job)
    : mailbox_(std::move(mailbox)), job_(job) {}

JobReporter::~JobReporter() { mailbox_->Post(job_, std::nullopt); }

void JobReporter::Report(NotiData report) const { mailbox_->Post(job_, std::move(report)); }

JobWorker::JobWorker(engine::Log& log) : log_(log), mailbox_(std::make_shared<detail::Mailbox>()) {}

JobWorker::~JobWorker() { Stop(); }

void JobWorker::Start(JobTable jobs) {
  std::lock_guard lock(mailbox_->m_lockObject);
  if (started_ || mailbox_->closed) return;
  started_ = true;
  jobs_ = std::move(jobs);
  thread_ = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
}

bool JobWorker::IsStarted() const {
  std::lock_guard lock(mailbox_->m_lockObject);
  return started_;
}

void JobWorker::AddEvent(ThreadEvent job, ThreadCompletion completion) {
  {
    std::lock_guard lock(mailbox_->m_lockObject);
    if (mailbox_->closed) return;
    const std::uint64_t id = nextId_++;
    if (completion) {
      completions_.emplace(id, std::make_shared<const ThreadCompletion>(std::move(completion)));
    }
    events_.push_back({id, std::move(job)});
  }
  wake_.notify_one();
}

void JobWorker::Run(std::stop_token stop) {
  while (true) {
    std::optional<Queued> job;
    {
      std::unique_lock lock(mailbox_->m_lockObject);
      if (!wake_.wait(lock, stop, [this] { return !events_.empty(); })) return;
      job.emplace(std::move(events_.front()));
      events_.pop_front();
    }
    RunOne(*job, stop);
  }
}

void JobWorker::RunOne(Queued& job, std::stop_token stop) {
  // The reporter lives as long as the job reports; its end releases the
  // completion on the main thread.
  auto reporter = std::make_shared<const JobReporter>(mailbox_, job.id);
  const auto found = jobs_.find(job.event.Key);
  if (found == jobs_.end()) return;
  JobContext context{job.event, std::move(stop), std::move(reporter)};
  Guarded(log_, "", [&] { found->second(context); });
}

int JobWorker::Deliver(const std::function<void(const NotiData&)>& forward) {
  struct Delivery {
    NotiData report;
    std::shared_ptr<const ThreadCompletion> completion;
  };
  std::vector<Delivery> deliveries;
  std::vector<std::shared_ptr<const ThreadCompletion>> ended;
  {
    std::lock_guard lock(mailbox_->m_lockObject);
    for (auto& item : mailbox_->items) {
      const auto found = completions_.find(item.job);
      std::shared_ptr<const ThreadCompletion> completion =
          found == completions_.end() ? nullptr : found->second;
      if (item.report) {
        deliveries.push_back({std::move(*item.report), std::move(completion)});
      } else if (found != completions_.end()) {
        ended.push_back(std::move(found->second));  // released outside the lock
        completions_.erase(found);
      }
    }
    mailbox_->items.clear();
  }
  for (const Delivery& delivery : deliveries) {
    const std::string& name = delivery.report.evName;
    if (delivery.completion) {
      Guarded(log_, "completion of " + name + " failed: ", [&] {
        (*delivery.completion)(delivery.report);
      });
    }
    if (forward) Guarded(log_, "message " + name + " failed: ", [&] { forward(delivery.report); });
  }
  return static_cast<int>(deliveries.size());
}

void JobWorker::Stop() {
  {
    std::lock_guard lock(mailbox_->m_lockObject);
    mailbox_->closed = true;
  }
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
  std::unordered_map<std::uint64_t, std::shared_ptr<const ThreadCompletion>> dropped;
  {
    std::lock_guard lock(mailbox_->m_lockObject);
    events_.clear();
    mailbox_->items.clear();
    dropped.swap(completions_);
  }
}

}  // namespace host
