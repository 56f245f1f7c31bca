#pragma once
// The host's process-wide pieces, gathered in one object around one engine
// world: the message controller and the facade, the manager registry with
// its cached "GameManager" object, the bound world, the paths, the script
// binders, the two-phase solve, the exit code a script asked for, the
// socket event queue, the settings scripts write, and the file system. The
// program's app::Run makes one per run; tests make one through
// testkit::HostRuntime. The static functions the scripts name
// (Controller::Instance(), AppFacade::Instance(), Util::DataPath(),
// AppConst::UserId(), ...) are one-line forwards to the current runtime.
//
// The newest runtime is current (main thread); its end makes the one before
// current again. Its end first destroys the world's remaining objects, so
// their last callbacks still find the host. Other threads never ask for the
// current runtime: what they need (the socket event queue, the files) is
// handed to them. Every sub-folder may use the inline accessors here; the
// constructor, which assembles every layer, is in the `host` library.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "host/util/paths.h"
#include "host/worker/thread_jobs.h"
#include "scripting/binding.h"

namespace engine {
class Env;
class World;
}  // namespace engine

namespace host {

class Controller;
class Facade;
class SocketEventQueue;

// The values scripts set while the app runs (AppConst's three).
struct ScriptSettings {
  std::string userId;
  std::string socketAddress;
  int socketPort = 0;
};

class Runtime {
 public:
  struct Options {
    std::optional<PathSettings> paths = {};       // default: DefaultPaths()
    std::vector<scripting::Binder> binders = {};  // what each Lua manager registers
    SolveFunction solve = {};                     // "GET_SOLUTION"; none answers nothing
    engine::Env* files = nullptr;                 // default: engine::PosixEnv()
  };

  // Becomes the current runtime until it ends.
  explicit Runtime(engine::World& world);
  Runtime(engine::World& world, Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current runtime; std::logic_error when there is none.
  static Runtime& Current() {
    if (current_ == nullptr) throw std::logic_error("no host::Runtime is current");
    return *current_;
  }
  // The current runtime, or nullptr.
  static Runtime* Find() { return current_; }

  engine::World& world() { return world_; }
  Controller& controller() { return *controller_; }
  Facade& facade() { return *facade_; }
  std::unordered_map<std::string, engine::Handle<engine::Object>>& managers() { return managers_; }
  engine::Handle<engine::SceneObject>& gameManagerCache() { return gameManagerCache_; }
  PathSettings& paths() { return paths_; }
  std::vector<scripting::Binder>& binders() { return binders_; }
  SolveFunction& solve() { return solve_; }
  std::optional<int>& requestedExit() { return requestedExit_; }
  SocketEventQueue& socketEvents() { return *socketEvents_; }
  ScriptSettings& scriptSettings() { return scriptSettings_; }
  engine::Env& files() { return *files_; }

 private:
  inline static Runtime* current_ = nullptr;

  engine::World& world_;
  engine::Env* files_;
  PathSettings paths_;
  std::vector<scripting::Binder> binders_;
  SolveFunction solve_;
  std::optional<int> requestedExit_;
  ScriptSettings scriptSettings_;
  std::unordered_map<std::string, engine::Handle<engine::Object>> managers_;
  engine::Handle<engine::SceneObject> gameManagerCache_;
  std::unique_ptr<SocketEventQueue> socketEvents_;
  std::unique_ptr<Controller> controller_;
  std::unique_ptr<Facade> facade_;
  Runtime* previous_;  // current again when this one ends
};

}  // namespace host
