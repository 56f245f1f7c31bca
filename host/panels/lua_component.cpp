#include "host/panels/lua_component.h"

#include "scripting/errors.h"
#include "scripting/values.h"

namespace host {
namespace {

// Counts New's results so that "exactly one" is checked, nils included.
constexpr const char* kMakeInstance = R"(function(cls)
  local new = cls.New
  if new == nil then return 0 end
  return (function(...) return select('#', ...), ... end)(new(cls))
end)";

constexpr const char* kCallOwn = R"(function(instance, go, name)
  local f = instance[name]
  if f ~= nil then return f(instance, go) end
end)";

// debug.getmetatable sees through a "__metatable" field; scripts that
// replace `debug` later do not change what this state compares.
constexpr const char* kHasMetatable = R"((function()
  local getmetatable = debug and debug.getmetatable or getmetatable
  return function(instance, cls)
    return type(instance) == "table" and rawequal(getmetatable(instance), cls)
  end
end)())";

}  // namespace

LuaComponent* LuaComponent::Add(scripting::State& state, engine::SceneObject& go,
                                const scripting::LuaRef& tableClass) {
  const scripting::LuaRef make = state.Evaluate(kMakeInstance);
  scripting::LuaRef instance;
  bool single = false;
  make.Call([&](scripting::Stack& s) { s.PushRef(tableClass); },
            [&](scripting::Stack& results) {
              single = results.Number(1) == 1;
              if (!single) return;
              if (results.Kind(2) != scripting::ValueKind::kTable)
                throw scripting::ScriptError("LuaComponent.Add: New gave " + results.Describe(2) +
                                             ", not a table");
              instance = results.Ref(2);
            });
  if (!single) return nullptr;
  auto* component = go.AddComponent<LuaComponent>();
  if (component == nullptr) return nullptr;
  component->table = std::move(instance);
  component->caller_ = state.Evaluate(kCallOwn);
  component->CallOwn("Awake");
  return component;
}

LuaComponent* LuaComponent::Get(scripting::State& state, engine::SceneObject& go,
                                const scripting::LuaRef& tableClass) {
  const scripting::LuaRef check = state.Evaluate(kHasMetatable);
  for (LuaComponent* component : go.GetComponents<LuaComponent>()) {
    if (!component->table.IsSet()) continue;
    bool matches = false;
    check.Call(
        [&](scripting::Stack& s) {
          s.PushRef(component->table);
          s.PushRef(tableClass);
        },
        [&](scripting::Stack& results) { matches = results.Bool(1); });
    if (matches) return component;
  }
  return nullptr;
}

void LuaComponent::Start() { CallOwn("Start"); }

void LuaComponent::Update() { CallOwn("Update"); }

void LuaComponent::CallOwn(const char* name) {
  if (!table.IsSet() || !caller_.IsSet()) return;
  caller_.Call([&](scripting::Stack& s) {
    s.PushRef(table);
    scripting::PushEngineObject(s, &sceneObject());
    s.PushString(name);
  });
}

}  // namespace host
