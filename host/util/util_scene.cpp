// The scene, script and engine-service members of Util.

#include <string>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_log.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/bus/script_host.h"
#include "host/util/util.h"

namespace host {
namespace {

engine::SceneObject* FindBelow(const engine::Transform* transform, std::string_view name) {
  if (transform == nullptr) return nullptr;
  engine::Transform* found = transform->Find(name);
  return found == nullptr ? nullptr : &found->sceneObject();
}

IScriptHost* ScriptHost() { return Facade::GetManager<IScriptHost>(ManagerName::Lua); }

engine::Reachability CurrentReachability() {
  engine::World* world = BoundWorld();
  return world != nullptr ? world->reachability() : engine::Reachability::kViaLocalAreaNetwork;
}

}  // namespace

std::optional<engine::Value::List> Util::CallMethodWith(std::string_view module,
                                                        std::string_view func,
                                                        std::span<const engine::Value> args) {
  IScriptHost* scripts = ScriptHost();
  if (scripts == nullptr) return std::nullopt;
  std::string name;
  name.reserve(module.size() + 1 + func.size());
  name.append(module).append(".").append(func);
  return scripts->CallFunction(name, args);
}

engine::SceneObject* Util::Child(engine::SceneObject* object, std::string_view name) {
  return object == nullptr ? nullptr : FindBelow(&object->transform(), name);
}

engine::SceneObject* Util::Child(engine::Transform* transform, std::string_view name) {
  return FindBelow(transform, name);
}

engine::SceneObject* Util::Peer(engine::SceneObject* object, std::string_view name) {
  return object == nullptr ? nullptr : FindBelow(object->transform().parent(), name);
}

engine::SceneObject* Util::Peer(engine::Transform* transform, std::string_view name) {
  return transform == nullptr ? nullptr : FindBelow(transform->parent(), name);
}

void Util::ClearChild(engine::Transform* transform) {
  if (transform == nullptr) return;
  engine::World& world = transform->sceneObject().world();
  for (int i = transform->childCount() - 1; i >= 0; --i) {
    world.Destroy(transform->GetChild(i)->sceneObject());
  }
}

void Util::ClearMemory() {
  // No garbage-collected heap of our own to collect first.
  if (engine::World* world = BoundWorld()) world->UnloadUnusedAssets();
  if (IScriptHost* scripts = ScriptHost()) scripts->LuaGC();
}

void Util::Log(std::string_view text) { detail::LogInfo(text); }
void Util::LogWarning(std::string_view text) { detail::LogWarning(text); }
void Util::LogError(std::string_view text) { detail::LogError(text); }

bool Util::NetAvailable() { return CurrentReachability() != engine::Reachability::kNotReachable; }

bool Util::IsWifi() { return CurrentReachability() == engine::Reachability::kViaLocalAreaNetwork; }

}  // namespace host
