/*
 * Replaces the log's sink with one that appends to a list, and hands the old sink back on
 * destruction. A mutex guards the list, so a test can read it while another thread logs.
 */
#include "testing/log_capture.h"

namespace testkit {

LogCapture::LogCapture(engine::Log& log) : log_(log) {
  // The sink holds a pointer to this object, which must therefore stay in place while installed.
  previous_ = log_.SetSink([this](engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { log_.SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const Line& line : lines_) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const Line& line : lines_) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace testkit
