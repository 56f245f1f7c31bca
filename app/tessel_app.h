#pragma once
// The `tessel` executable's logic: command line, first scene, frame loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/env.h"
#include "host/util/paths.h"

namespace engine {
class World;
}

namespace app {

struct Options {
  // --help and --version only print (on stdout) and exit 0.
  enum class Request { kRun, kUsage, kVersion };
  Request request = Request::kRun;
  std::optional<std::int64_t> frames;  // none: run until SIGINT or SIGTERM
  std::string dataDir;                 // absolute, ends in "/"
  std::string contentDir;              // absolute, ends in "/"
  std::string prefsFile;               // absolute, outside the data directory
  std::string resourcesFile;           // absolute; empty: no built-in resources
  // Where terminal commands come from (the executable: standard input); -1: none.
  int commandsFd = -1;
};

// The options, or a message saying what is wrong with the command line.
// Defaults come from `env`'s variables.
std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> args,
                                                const engine::Env& env = engine::PosixEnv());

extern const char kUsage[];
// "tessel <the host's version>".
std::string VersionLine();

// The start panel mirrored on stdout, on "GlobalGenerator" (or an object
// of its own when the scene lacks it).
void AddTerminalPanel(engine::World& world);

// What SIGINT, SIGTERM and a script's quit end with: "OnApplicationQuit" to
// every component, then the "GameManager" object destroyed first (network
// "Unload", the interpreter closed, the worker joined), then all the rest.
void QuitSequence(engine::World& world);

// Makes the host's runtime around `world` (the paths, every subsystem's
// script binders, the two-phase solver), opens the preferences and the
// built-in resources, builds the first scene with the start component and
// runs frames: the host starts in the first one. Ends with the quit
// sequence; `afterFrames` (for tests) sees the world just before it.
// Returns the exit status: the code of a script's quit, else 0.
int Run(const Options& options, engine::World& world,
        const std::function<void(engine::World&)>& afterFrames = {});

}  // namespace app
