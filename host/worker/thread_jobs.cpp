#include "host/worker/thread_jobs.h"

#include <cstdio>
#include <stdexcept>

#include "host/bus/manager_name.h"

namespace host {
namespace {

void SolveJob(JobContext& job, const SolveFunction& solve, engine::Log& log) {
  engine::Value::List moves;
  const auto& args = job.event.evParams;
  const std::string* facelets = args.empty() ? nullptr : args[0].Get<std::string>();
  if (facelets == nullptr) {
    log.Error("GET_SOLUTION: the facelet argument is missing or not text");
  } else if (!solve) {
    log.Error("GET_SOLUTION: no solver is installed");
  } else {
    try {
      for (char move : solve(*facelets, job.stop)) moves.emplace_back(std::string(1, move));
    } catch (const std::exception& error) {
      log.Error(std::string("GET_SOLUTION failed: ") + error.what());
      moves.clear();
    }
  }
  job.Report(NotiData(NotiConst::GET_SOLUTION, engine::Value(std::move(moves))));
}

void DownloadJob(JobContext& job, const JobServices& services) {
  const auto& args = job.event.evParams;
  if (args.size() < 2) throw std::invalid_argument("THREAD_DOWNLOAD needs an address and a file");
  if (services.downloads == nullptr) throw std::logic_error("THREAD_DOWNLOAD: no web client");
  const std::string address = args[0].ToString();
  const std::string file = args[1].ToString();
  if (services.onDownloadStarted) services.onDownloadStarted(file);
  services.downloads->DownloadFileAsync(
      address, file,
      [reporter = job.reporter,
       sw = base::Stopwatch(*services.clock)](const DownloadProgress& progress) mutable {
        reporter->Report(
            NotiData(NotiConst::UPDATE_SPEED, SpeedText(progress.received, sw.ElapsedNanos())));
        if (progress.percent == 100 && progress.received == progress.total) {
          sw.Restart();
          reporter->Report(NotiData(NotiConst::UPDATE_FINISH_ONE, 0));
        }
      });
}

void ExtractJob(JobContext& job, engine::Log& log) {
  log.Warning("Thread evParams: >>" + std::to_string(job.event.evParams.size()));
}

}  // namespace

JobTable StandardJobs(JobServices services) {
  if (services.log == nullptr) throw std::invalid_argument("StandardJobs needs a log");
  engine::Log& log = *services.log;
  JobTable jobs;
  jobs.emplace(NotiConst::GET_SOLUTION,
               [solve = services.solve, &log](JobContext& job) { SolveJob(job, solve, log); });
  jobs.emplace(NotiConst::THREAD_DOWNLOAD,
               [services](JobContext& job) { DownloadJob(job, services); });
  jobs.emplace(NotiConst::THREAD_EXTRACT, [&log](JobContext& job) { ExtractJob(job, log); });
  return jobs;
}

std::string SpeedText(std::int64_t bytes, std::int64_t elapsedNanos) {
  const double seconds = static_cast<double>(elapsedNanos) / 1e9;
  const double speed = seconds > 0 ? static_cast<double>(bytes) / 1024.0 / seconds : 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f kb/s", speed);
  return text;
}

}  // namespace host
