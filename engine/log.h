#pragma once
// The engine's log: three levels, safe to use from any thread. Every line
// goes to the sink whole and alone; lines from different threads never mix.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { kInformation, kWarning, kError };

// Receives each line once. Called with the log's lock held, so lines arrive
// one at a time; a sink must not write to the same log.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Writes information lines to stdout and the others, marked, to stderr.
void WriteToConsole(LogLevel level, std::string_view text);

class Log {
 public:
  Log();  // starts with the console sink
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text) { Write(LogLevel::kInformation, text); }
  void Warning(std::string_view text) { Write(LogLevel::kWarning, text); }
  void Error(std::string_view text) { Write(LogLevel::kError, text); }
  void Write(LogLevel level, std::string_view text);

  // Installs a sink (an empty one drops every line) and returns the old one.
  LogSink SetSink(LogSink sink);

 private:
  std::mutex mutex_;
  LogSink sink_;
};

}  // namespace engine
