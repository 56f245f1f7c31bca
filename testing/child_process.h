#pragma once
// Runs a program as a child process for end-to-end tests: its standard
// output and error go to files, the test can wait for a text to appear in
// them, send signals, and read the exit status the way a shell reports it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

class ChildProcess {
 public:
  // Starts `program` with `args`; stdout and stderr go to `out` and `err`.
  // A non-zero `addressSpaceLimit` caps the child's memory (RLIMIT_AS).
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               std::filesystem::path out, std::filesystem::path err,
               std::size_t addressSpaceLimit = 0);
  ~ChildProcess();  // kills the child (SIGKILL) when it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Signal(int signal) const;
  // Waits until stderr holds `text`; false when the child ended or the
  // time passed first.
  bool WaitForError(std::string_view text,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
  // Waits for the end: the exit status, or 128 + the signal that ended it;
  // -1 (after a SIGKILL) when it outlived `limit`.
  int Wait(std::chrono::milliseconds limit = std::chrono::seconds(30));

  std::string Out() const;
  std::string Err() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path out_;
  std::filesystem::path err_;
};

// Runs `program` to its end; the status as Wait gives it.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};
RunResult RunToEnd(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratch,
                   std::chrono::milliseconds limit = std::chrono::seconds(30),
                   std::size_t addressSpaceLimit = 0);

}  // namespace testkit
