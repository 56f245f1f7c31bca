#pragma once
// The `tessel` executable's logic: command line, first scene, frame loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "host/paths.h"

namespace engine {
class World;
}

namespace app {

struct Options {
  std::optional<std::int64_t> frames;  // none: run until SIGINT or SIGTERM
  std::string data_dir;                // absolute, ends in "/"
  std::string content_dir;             // absolute, ends in "/"
  std::string prefs_file;              // absolute, outside the data directory
};

// The options, or a message saying what is wrong with the command line.
std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> args,
                                                host::EnvLookup env = host::ProcessEnv);

extern const char kUsage[];

// The plain objects of the first scene: "Main", "GameManager",
// "GlobalGenerator", a canvas tagged "UICanvas" holding the layer root
// tagged "UILayerRoot", which holds "StartPanel" with its widgets
// "CountText", "FileNameText", "SpeedText" and "Slider".
void BuildFirstScene(engine::World& world);

// The Lua manager on "GameManager" with every subsystem's script classes,
// then its InitStart (packages, "Main.lua", Main). False, with an error line,
// when the scripts cannot start.
bool StartScripts(engine::World& world);
// Sets the paths and preferences, builds the first scene, starts the scripts
// and runs frames (none, and exit status 1, when the scripts fail to start);
// then sends quit and destroys every object. `afterFrames` (for tests) sees
// the world just before that. Returns the exit status.
int Run(const Options& options, engine::World& world,
        const std::function<void(engine::World&)>& afterFrames = {});

}  // namespace app
