#include "host/lua/lua_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene_object.h"
#include "engine/world.h"
#include "host/util/util.h"
#include "scripting/values.h"

namespace host {
namespace {

std::vector<scripting::Binder>& Binders() {
  static std::vector<scripting::Binder> binders;
  return binders;
}

}  // namespace

void LuaLooper::Fire(scripting::State::LoopEvent event, double dt) {
  if (state_ && state_->IsOpen()) state_->FireLoopEvent(event, dt);
}
void LuaLooper::Update() { Fire(scripting::State::LoopEvent::kFrame, world().deltaTime()); }
void LuaLooper::LateUpdate() { Fire(scripting::State::LoopEvent::kLateFrame, world().deltaTime()); }
void LuaLooper::FixedUpdate() {
  Fire(scripting::State::LoopEvent::kFixedStep, world().fixedDeltaTime());
}

void LuaManager::SetBinders(std::vector<scripting::Binder> binders) {
  Binders() = std::move(binders);
}

void LuaManager::Awake() {
  loader = std::make_unique<LuaLoader>();
  engine::Log* log = &world().log();
  lua =
      std::make_unique<scripting::State>([log](scripting::LogLevel level, const std::string& text) {
        static constexpr engine::LogLevel kLevels[] = {
            engine::LogLevel::kInformation, engine::LogLevel::kWarning, engine::LogLevel::kError};
        log->Write(kLevels[static_cast<int>(level)], text);
      });
  lua->OpenCModules();
  lua->Bind(Binders());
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
  const std::filesystem::path folder = Util::DataPath() + "lua";
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".quarn" && entry.is_regular_file(error))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) loader->AddBundle("lua/" + name);
}

void LuaManager::InitStart() {
  // Each step asks for the state again: a script may close this manager.
  RequireState().AddSearchPath(Util::DataPath() + "lua");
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
