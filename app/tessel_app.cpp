#include "app/tessel_app.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "app/device_setup.h"
#include "app/solver_setup.h"
#include "app/terminal_input.h"
#include "app/terminal_panel.h"
#include "engine/stop_signals.h"
#include "engine/world.h"
#include "host/bus/manager_name.h"
#include "host/runtime.h"
#include "host/startup/first_scene.h"
#include "host/util/app_const.h"
#include "host/util/data_directory.h"
#include "host/util/runner.h"
#include "scripting/bindings/bindings.h"

namespace app {
namespace {

constexpr std::string_view kFlags[] = {"--frames", "--data", "--content", "--prefs", "--resources"};
// Flags without a value.
constexpr std::string_view kSwitches[] = {"--help", "--version"};

bool IsSwitch(std::string_view arg) {
  return std::find(std::begin(kSwitches), std::end(kSwitches), arg) != std::end(kSwitches);
}

bool IsFlag(std::string_view arg) {
  for (std::string_view flag : kFlags) {
    if (arg == flag) return true;
  }
  return false;
}

// "--flag value" and "--flag=value" both give {flag, value}.
std::variant<std::map<std::string, std::string, std::less<>>, std::string> SplitFlags(
    std::span<const std::string_view> args) {
  std::map<std::string, std::string, std::less<>> values;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::string_view value;
    if (const auto equals = flag.find('='); equals != std::string_view::npos) {
      value = flag.substr(equals + 1);
      flag = flag.substr(0, equals);
    } else if (IsSwitch(flag)) {
      values.insert_or_assign(std::string(flag), "");
      continue;
    } else if (IsFlag(flag)) {
      // "--frames --content X" is a forgotten value, not a value "--content".
      if (i + 1 == args.size() || args[i + 1].starts_with("--"))
        return "missing value after " + std::string(flag);
      value = args[++i];
    }
    if (!IsFlag(flag)) return "unknown argument " + std::string(args[i]);
    if (value.empty()) return "empty value for " + std::string(flag);
    values.insert_or_assign(std::string(flag), std::string(value));
  }
  return values;
}

std::optional<std::int64_t> ParseFrames(std::string_view text) {
  std::int64_t frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  // The whole text must be used up: "3x" stops at the x, "-1" parses but is negative, and a number
  // too large for 64 bits sets the error. Zero is allowed.
  if (error != std::errc() || end != text.data() + text.size() || frames < 0) return std::nullopt;
  return frames;
}

}  // namespace

const char kUsage[] =
    "usage: tessel [--frames N] [--data DIR] [--content DIR] [--prefs FILE] [--resources FILE]\n"
    "       tessel --help | --version\n"
    "  --frames N     run N frames, then exit (default: until SIGINT or SIGTERM)\n"
    "  --data DIR     the data directory (default $XDG_DATA_HOME/tessel/)\n"
    "  --content DIR  the packaged content (default StreamingAssets/ beside tessel)\n"
    "  --prefs FILE   the preferences file (default "
    "$XDG_CONFIG_HOME/tessel/preferences.json)\n"
    "  --resources FILE  the built-in resources (default resources.quarn beside tessel)\n";

std::variant<Options, std::string> ParseOptions(std::span<const std::string_view> args,
                                                const engine::Env& env) {
  auto split = SplitFlags(args);
  if (auto* error = std::get_if<std::string>(&split)) return *error;
  const auto& values = std::get<0>(split);
  Options options;
  // Asked before any default is looked up: they need no home directory.
  if (values.contains("--help")) {
    options.request = Options::Request::kUsage;
    return options;
  }
  if (values.contains("--version")) {
    options.request = Options::Request::kVersion;
    return options;
  }
  const auto valueOr = [&](std::string_view flag, auto fallback) -> std::string {
    const auto found = values.find(flag);
    return found != values.end() ? found->second : fallback();
  };

  if (const auto found = values.find("--frames"); found != values.end()) {
    options.frames = ParseFrames(found->second);
    if (!options.frames) return "--frames needs a whole number of frames, not " + found->second;
  }
  options.dataDir =
      host::SlashedAbsolute(valueOr("--data", [&] { return host::DefaultDataDir(env); }));
  options.contentDir = host::SlashedAbsolute(valueOr("--content", host::DefaultContentDir));
  options.prefsFile = std::filesystem::absolute(
                          valueOr("--prefs", [&] { return host::DefaultPreferencesFile(env); }))
                          .lexically_normal()
                          .string();
  options.resourcesFile =
      std::filesystem::absolute(valueOr("--resources",
                                        [] {
                                          return host::ExecutableDir() + "/" +
                                                 std::string(engine::kResourcesPackageName);
                                        }))
          .lexically_normal()
          .string();
  if (host::IsSameOrInside(options.dataDir, options.prefsFile)) {
    return "the preferences file " + options.prefsFile + " must lie outside the data directory " +
           options.dataDir;
  }
  return options;
}

std::string VersionLine() { return "tessel " + std::string(host::AppConst::Version); }

void AddTerminalPanel(engine::World& world) {
  engine::SceneObject* generator = world.Find(host::FirstScene::Generator);
  engine::SceneObject& host = generator ? *generator : world.CreateObject("Terminal");
  host.AddComponent<TerminalPanel>();
}

void QuitSequence(engine::World& world) {
  // Comes before anything is destroyed, so that every component can still hear of the quit.
  world.NotifyQuit();
  // The managers' object goes first, while every other object still lives.
  if (engine::SceneObject* managers = world.Find(host::ManagerName::Game)) {
    world.DestroyImmediate(*managers);
  }
  world.DestroyAll();
}

int Run(const Options& options, engine::World& world,
        const std::function<void(engine::World&)>& afterFrames) {
  const std::span<const scripting::Binder> binders = scripting::AllBinders();
  host::Runtime runtime(world, {.paths = host::PathSettings{options.dataDir, options.contentDir,
                                                            host::ExecutableDir()},
                                .binders = {binders.begin(), binders.end()},
                                .solve = TwophaseSolve()});
  // Held to the end: the folder is this run's alone.
  auto claim =
      host::DataDirectoryClaim::Claim(runtime.files(), options.dataDir, options.contentDir);
  if (const auto* refusal = std::get_if<std::string>(&claim)) {
    world.log().Error(*refusal);
    return 1;
  }
  world.preferences().Open(options.prefsFile);
  if (!options.resourcesFile.empty()) {
    world.resources().OpenFile(options.resourcesFile, engine::FileReader(runtime.files()));
  }
  const DeviceStandIns phone(world);
  host::BuildFirstScene(world);
  // The host cannot see the device bridge, so its object joins here.
  AddSdkObject(world);
  AddTerminalPanel(world);
  if (options.commandsFd >= 0) {
    world.CreateObject("TerminalInput").AddComponent<TerminalCommands>(options.commandsFd);
  }
  host::AddStartComponent(world);
  // Also over the quit sequence: a second signal there ends the process at
  // once.
  const engine::StopOnSignals signals(world);
  if (!options.frames) {
    world.RunRealTime();
  } else if (*options.frames > 0) {
    world.RunRealTime(*options.frames);
  }
  if (afterFrames) afterFrames(world);
  QuitSequence(world);
  return host::Runner::RequestedExit().value_or(0);
}

}  // namespace app
