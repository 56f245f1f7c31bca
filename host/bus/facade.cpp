#include "host/bus/facade.h"

#include "engine/world.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/runtime.h"

namespace host {
namespace {

engine::Handle<engine::SceneObject>& GameManagerCache() {
  return Runtime::Current().gameManagerCache();
}

}  // namespace

std::unordered_map<std::string, Facade::Entry>& Facade::Managers() {
  return Runtime::Current().managers();
}

void Facade::InitFramework() {
  if (m_controller == nullptr) m_controller = &Controller::Instance();
}

void Facade::RegisterCommand(const std::string& name, CommandClass command) {
  m_controller->RegisterCommand(name, command);
}

void Facade::RemoveCommand(const std::string& name) { m_controller->RemoveCommand(name); }

bool Facade::HasCommand(const std::string& name) { return m_controller->HasCommand(name); }

void Facade::RemoveMultiCommand(std::initializer_list<std::string> names) {
  for (const std::string& name : names) RemoveCommand(name);
}

void Facade::SendMessageCommand(std::string name, engine::Value body) {
  Message message(std::move(name), std::move(body));
  m_controller->ExecuteCommand(message);
}

engine::SceneObject* Facade::AppGameManager() {
  auto& cache = GameManagerCache();
  if (!cache) {
    engine::World* world = BoundWorld();
    cache = world != nullptr ? world->Find(ManagerName::Game) : nullptr;
  }
  return cache.get();
}

engine::Object* Facade::FindManager(const std::string& typeName) {
  const auto found = Managers().find(typeName);
  return found == Managers().end() ? nullptr : found->second.get();
}

void Facade::AddManager(const std::string& typeName, engine::Handle<engine::Object> manager) {
  if (FindManager(typeName) == nullptr) Managers().insert_or_assign(typeName, std::move(manager));
}

void Facade::RemoveManager(const std::string& typeName) {
  const auto found = Managers().find(typeName);
  if (found == Managers().end()) return;
  if (auto* component = dynamic_cast<engine::Component*>(found->second.get())) {
    component->world().Destroy(*component);
  }
  Managers().erase(found);
}

}  // namespace host
