#pragma once
// Commands typed on the terminal: a thread of its own reads standard input
// (any file descriptor) line by line, and the main thread runs each line at
// the next frame:
//   click PATH   clicks the button at PATH: the first segment names an
//                active object, the rest walks down its children
//                ("MenuPanel/PlayButton")
//   quit         ends the run as a script's quit does
// Anything else is a warning. Input that is closed, not a terminal or
// never written never holds up a quit: the reader waits in short polls
// and is joined within one of them.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/component.h"

namespace app {

class LineReader {
 public:
  // Starts reading `fd` (which the caller keeps open, or not: a closed
  // descriptor just ends the reading).
  explicit LineReader(int fd);
  ~LineReader();  // stops and joins the thread
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The whole lines read since the last call, without their line ends.
  std::vector<std::string> Take();
  // Whether the input has ended (end of file, an error, a closed descriptor).
  bool ended() const { return ended_.load(); }

  static constexpr int kPollMilliseconds = 50;

 private:
  void Loop();
  void Add(std::string line);

  const int fd_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::mutex mutex_;
  std::vector<std::string> lines_;
  std::thread thread_;
};

class TerminalCommands : public engine::Component {
 public:
  explicit TerminalCommands(int fd) : fd_(fd) {}
  // Runs one command line (also for tests).
  void Execute(std::string_view line);
  std::string TypeName() const override { return "TerminalCommands"; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int fd_;
  std::unique_ptr<LineReader> reader_;
};

}  // namespace app
