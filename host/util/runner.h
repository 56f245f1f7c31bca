#pragma once
// Ending the app from inside: a quit asked for by the scripts ends the frame
// loop after the current frame; the executable then runs the same quit
// sequence as for SIGINT and SIGTERM and exits with the code given.

#include <optional>

namespace host {

class Runner {
 public:
  // Asks the bound world to stop after this frame; the last code asked for
  // wins.
  static void Quit(int exitCode = 0);
  // The code of the quit asked for, or none.
  static std::optional<int> RequestedExit();
};

}  // namespace host
