#pragma once
// The jobs the worker knows by key: "GET_SOLUTION", "THREAD_DOWNLOAD" and
// "THREAD_EXTRACT".

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "engine/log.h"
#include "host/worker/download_client.h"
#include "host/worker/job_worker.h"

namespace host {

// The two-phase solve: one character per quarter turn, empty for no
// solution; a stop request ends it early with the empty list.
using SolveFunction = std::function<std::vector<char>(std::string_view facelets, std::stop_token)>;

struct JobServices {
  SolveFunction solve;                  // none: every solve answers the empty list
  DownloadClient* downloads = nullptr;  // none: a download job fails
  const base::MonotonicClock* clock = &base::DefaultClock();
  engine::Log* log = nullptr;                                 // required
  std::function<void(const std::string&)> onDownloadStarted;  // the destination path
};

JobTable StandardJobs(JobServices services);

// bytes / 1024 / seconds with two decimals, in "{0} kb/s"; "0.00 kb/s" when
// no time has passed.
std::string SpeedText(std::int64_t bytes, std::int64_t elapsedNanos);

}  // namespace host
