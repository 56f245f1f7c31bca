/*
 * Hands each line to the installed sink under one mutex, and supplies the console sink a new log
 * starts with.
 */
#include "engine/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {

void WriteToConsole(LogLevel level, std::string_view text) {
  std::string line;
  switch (level) {
    case LogLevel::kInformation:
      break;
    case LogLevel::kWarning:
      line = "warning: ";
      break;
    case LogLevel::kError:
      line = "error: ";
      break;
  }
  // Prefix, text and newline are joined first, so a single write carries the whole line.
  line.append(text);
  line.push_back('\n');
  std::FILE* stream = level == LogLevel::kInformation ? stdout : stderr;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

Log::Log() : sink_(WriteToConsole) {}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (sink_) sink_(level, text);
}

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard lock(mutex_);
  // Sinks run under this same lock, so once this returns no thread is still inside the old one.
  return std::exchange(sink_, std::move(sink));
}

}  // namespace engine
