#include "host/panels/lua_behaviour.h"

#include <exception>
#include <stdexcept>

#include "engine/package.h"
#include "engine/world.h"
#include "host/resources/resource_manager.h"
#include "host/util/app_const.h"
#include "host/util/util.h"
#include "scripting/errors.h"
#include "scripting/values.h"

namespace host {

void LuaBehaviour::AddClick(engine::SceneObject* go, scripting::LuaRef luafunc) {
  if (go == nullptr || !luafunc.IsSet()) return;
  const std::string& name = go->name();
  if (buttons.contains(name))
    throw scripting::ScriptError("AddClick: " + name + " is already bound on " +
                                 sceneObject().name());
  // Checked before anything is stored, so a failed call leaves the name free.
  engine::ui::Button* button = go->GetComponent<engine::ui::Button>();
  if (button == nullptr) throw scripting::ScriptError("AddClick: " + name + " has no button");
  auto bound = std::make_shared<BoundClick>();
  bound->function = std::move(luafunc);
  bound->button = button;
  const engine::Handle<engine::SceneObject> target(go);
  bound->listener = button->onClick().AddListener([weak = std::weak_ptr(bound), target] {
    const std::shared_ptr<BoundClick> live = weak.lock();
    if (!live || live->released || !target) return;
    live->function.Call([&](scripting::Stack& s) { scripting::PushEngineObject(s, target.get()); });
  });
  buttons.emplace(name, std::move(bound));
}

void LuaBehaviour::Release(BoundClick& bound) {
  bound.released = true;
  if (engine::ui::Button* button = bound.button.get())
    button->onClick().RemoveListener(bound.listener);
  bound.function.Release();
}

void LuaBehaviour::RemoveClick(engine::SceneObject* go) {
  if (go == nullptr) return;
  const auto found = buttons.find(go->name());
  if (found == buttons.end()) return;
  Release(*found->second);
  buttons.erase(found);
}

void LuaBehaviour::ClearClick() {
  for (auto& [name, bound] : buttons) Release(*bound);
  buttons.clear();
}

void LuaBehaviour::OnClick() { Util::CallMethod(sceneObject().name(), "OnClick"); }

void LuaBehaviour::OnClickEvent(engine::SceneObject* go) {
  Util::CallMethod(sceneObject().name(), "OnClick", go);
}

std::string LuaBehaviour::PackageOf(std::string_view objectName) {
  const std::string lower = engine::AsciiLower(objectName);
  constexpr std::string_view kPanel = "panel";
  std::string name;
  for (std::size_t at = 0; at < lower.size();) {
    if (lower.compare(at, kPanel.size(), kPanel) == 0) {
      at += kPanel.size();
    } else {
      name += lower[at++];
    }
  }
  return name + std::string(AppConst::ExtName);
}

void LuaBehaviour::Awake() { Util::CallMethod(sceneObject().name(), "Awake", &sceneObject()); }

void LuaBehaviour::Start() { Util::CallMethod(sceneObject().name(), "Start"); }

void LuaBehaviour::OnDestroy() {
  const std::string name = sceneObject().name();
  engine::Log& log = world().log();
  const auto step = [&](const char* what, auto&& body) {
    try {
      body();
    } catch (const std::exception& error) {
      log.Error("~" + name + " " + what + ": " + error.what());
    } catch (...) {
      log.Error("~" + name + " " + what + ": unknown exception");
    }
  };
  step("OnDestroy", [&] { Util::CallMethod(name, "OnDestroy"); });
  step("ClearClick", [&] { ClearClick(); });
  step("UnloadAssetBundle", [&] {
    if (ResourceManager* resources = ResManager())
      resources->UnloadAssetBundle(packagePath.empty() ? PackageOf(name) : packagePath, false);
  });
  step("ClearMemory", [&] { Util::ClearMemory(); });
  log.Info("~" + name + " was destroy!");
}

}  // namespace host
