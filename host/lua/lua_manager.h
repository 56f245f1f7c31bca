#pragma once
// The Lua host: the interpreter state, its loader and the script looper,
// registered as "LuaManager". Every other part reaches the scripts through
// it (CallFunction, DoFile, function references that scripts hand in).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/value.h"
#include "host/bus/base.h"
#include "host/bus/script_host.h"
#include "host/lua/lua_loader.h"
#include "scripting/state.h"

namespace host {

// Fires the scripts' "Frame", "LateFrame" and "FixedStep" events.
class LuaLooper : public engine::Component {
 public:
  void SetState(scripting::State* state) { state_ = state; }
  std::string TypeName() const override { return "LuaLooper"; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void Fire(scripting::State::LoopEvent event, double dt);
  scripting::State* state_ = nullptr;
};

class LuaManager : public Manager, public IScriptHost {
 public:
  // Creation registers the current runtime's binders (every subsystem's
  // script classes).

  // Absent before creation and after Close.
  std::unique_ptr<scripting::State> lua;
  std::unique_ptr<LuaLoader> loader;
  // Absent before InitStart and after Close.
  engine::Handle<LuaLooper> loop;

  // Search path, packages, state start, "Main.lua" and Main(), then the
  // looper (once). A failure throws LuaError and stops at that step.
  void InitStart();
  // Throws LuaError for a missing script, a script error or a closed state.
  void DoFile(const std::string& fileName);
  std::optional<engine::Value::List> CallFunction(std::string_view funcName,
                                                  std::span<const engine::Value> args) override;
  void LuaGC() override;
  void Close();
  std::string TypeName() const override { return "LuaManager"; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  scripting::State& RequireState();
  void RegisterScriptPackages();
};

}  // namespace host
