#include "host/lua/lua_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/content_format.h"
#include "engine/env.h"
#include "engine/scene_object.h"
#include "engine/stop_signals.h"
#include "engine/world.h"
#include "host/runtime.h"
#include "host/util/util.h"
#include "scripting/values.h"

namespace host {
namespace {

std::vector<scripting::Binder>& Binders() { return Runtime::Current().binders(); }

}  // namespace

void LuaLooper::Fire(scripting::State::LoopEvent event, double dt) {
  if (state_ && state_->IsOpen()) state_->FireLoopEvent(event, dt);
}
void LuaLooper::Update() { Fire(scripting::State::LoopEvent::kFrame, world().deltaTime()); }
void LuaLooper::LateUpdate() { Fire(scripting::State::LoopEvent::kLateFrame, world().deltaTime()); }
void LuaLooper::FixedUpdate() {
  Fire(scripting::State::LoopEvent::kFixedStep, world().fixedDeltaTime());
}

void LuaManager::Awake() {
  loader = std::make_unique<LuaLoader>();
  engine::Log* log = &world().log();
  lua = std::make_unique<scripting::State>(
      [log](engine::LogLevel level, const std::string& text) { log->Write(level, text); });
  lua->OpenCModules();
  lua->Bind(Binders());
  // A stop signal ends a script stuck in a loop, so the frame can end and the
  // quit sequence run; the scripts that sequence calls run to their end.
  engine::World* host = &world();
  lua->SetInterruptCheck(
      [host] { return engine::StopOnSignals::SignalReceived() && host->isPlaying(); });
  // Script functions become callbacks as LuaRef references: no separate
  // delegate creators to register.
  lua->SetRoutineDriver(scripting::RoutineDriverFor(*this));
}

void LuaManager::OnDestroy() { Close(); }

scripting::State& LuaManager::RequireState() {
  if (!lua || !lua->IsOpen())
    throw scripting::LuaError(std::string(scripting::kStateClosedMessage), "");
  return *lua;
}

void LuaManager::RegisterScriptPackages() {
  const std::string scripts(engine::kScriptFolder);
  const std::string folder = Util::DataPath() + scripts + "/";
  const engine::Env& files = Runtime::Current().files();
  std::vector<std::string> names;
  for (const std::string& name : files.ListFolder(folder)) {
    if (std::filesystem::path(name).extension() == engine::kPackageExtension &&
        files.IsRegularFile(folder + name))
      names.push_back(name);
  }
  for (const std::string& name : names) loader->AddBundle(scripts + "/" + name);
}

void LuaManager::InitStart() {
  // Each step asks for the state again: a script may close this manager.
  RequireState().AddSearchPath(Util::DataPath() + std::string(engine::kScriptFolder));
  RegisterScriptPackages();
  RequireState().Start();
  RequireState().DoFile("Main.lua");
  {
    std::optional<scripting::LuaRef> main = RequireState().GetFunction("Main");
    if (!main) throw scripting::LuaError("Main.lua defines no global function Main", "");
    main->Call();
  }  // the reference is released here
  scripting::State& state = RequireState();
  if (!loop) {
    loop = sceneObject().AddComponent<LuaLooper>();
    if (loop) loop->SetState(&state);
  }
}

void LuaManager::DoFile(const std::string& fileName) { RequireState().DoFile(fileName); }

std::optional<engine::Value::List> LuaManager::CallFunction(std::string_view funcName,
                                                            std::span<const engine::Value> args) {
  std::optional<scripting::LuaRef> function = RequireState().GetFunction(funcName);
  if (!function) return std::nullopt;
  return scripting::CallWithValues(*function, args);
}

void LuaManager::LuaGC() { RequireState().CollectGarbage(); }

void LuaManager::Close() {
  if (LuaLooper* looper = loop.get()) {
    looper->SetState(nullptr);
    world().DestroyImmediate(*looper);
  }
  loop = {};
  StopAllRoutines();
  if (lua) lua->Close();
  lua.reset();
  loader.reset();
}

}  // namespace host
