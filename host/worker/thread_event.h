#pragma once
// The worker's records: a job (ThreadEvent) and one of its reports
// (NotiData), plus the shape of the callbacks that receive reports.

#include <functional>
#include <string>
#include <utility>

#include "engine/value.h"

namespace host {

struct ThreadEvent {
  std::string Key;               // names the job ("GET_SOLUTION", ...)
  engine::Value::List evParams;  // the job's arguments
};

struct NotiData {
  NotiData(std::string name, engine::Value param)
      : evName(std::move(name)), evParam(std::move(param)) {}
  std::string evName;  // also the name of the bus message sent for it
  engine::Value evParam;
};

// A job's completion: receives each of the job's reports on the main thread.
using ThreadCompletion = std::function<void(const NotiData&)>;
// How a job hands a report over.
using ThreadSyncEvent = std::function<void(NotiData)>;

}  // namespace host
