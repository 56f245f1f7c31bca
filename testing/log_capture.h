#pragma once
// Captures what is written to an engine log while the fixture lives, and
// puts the previous sink back afterwards.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace testkit {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
  };

  explicit LogCapture(engine::Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const;
  // The texts of the lines at one level, in order.
  std::vector<std::string> Texts(engine::LogLevel level) const;
  std::vector<std::string> Errors() const { return Texts(engine::LogLevel::kError); }
  std::vector<std::string> Warnings() const { return Texts(engine::LogLevel::kWarning); }
  std::vector<std::string> Infos() const { return Texts(engine::LogLevel::kInformation); }
  // Whether some line contains `part`.
  bool Contains(std::string_view part) const;
  void Clear();

 private:
  engine::Log& log_;
  engine::LogSink previous_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace testkit
