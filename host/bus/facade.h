#pragma once
// The host's entry point to the bus and the manager registry.
//
// The registry and the "GameManager" object cache belong to the current
// host::Runtime and hold weak handles: a destroyed manager reads as none and
// its name can be taken again. Main thread only (the bus itself is
// thread-safe). The application's facade, which binds the start-up command,
// is startup/app_facade.h's AppFacade.

#include <concepts>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/value.h"
#include "host/bus/command.h"
#include "host/bus/controller.h"
#include "host/bus/host_log.h"

namespace host {

class Facade {
 public:
  virtual ~Facade() = default;
  Facade(const Facade&) = delete;
  Facade& operator=(const Facade&) = delete;

  // Takes the process's controller when the facade has none yet.
  virtual void InitFramework();

  template <std::derived_from<ICommand> T>
  void RegisterCommand(const std::string& name) {
    RegisterCommand(name, CommandClass::Of<T>());
  }
  virtual void RegisterCommand(const std::string& name, CommandClass command);
  virtual void RemoveCommand(const std::string& name);
  virtual bool HasCommand(const std::string& name);

  template <std::derived_from<ICommand> T>
  void RegisterMultiCommand(std::initializer_list<std::string> names) {
    for (const std::string& name : names) RegisterCommand<T>(name);
  }
  void RemoveMultiCommand(std::initializer_list<std::string> names);

  // Dispatches a message without type; returns once every receiver has run.
  void SendMessageCommand(std::string name, engine::Value body = {});

  // The scene object named "GameManager" in the bound world, looked up
  // again once the cached one is destroyed; nullptr when there is none.
  static engine::SceneObject* AppGameManager();

  // The manager registered under `typeName`; otherwise a new T added to the
  // "GameManager" object, registered before its creation callback runs (so
  // that code finds it by name). nullptr, with an error line, when there is
  // no "GameManager" object. Throws std::logic_error when the name belongs
  // to a manager of another class.
  template <std::derived_from<engine::Component> T>
  static T* AddManager(const std::string& typeName) {
    if (T* existing = GetManager<T>(typeName)) return existing;
    engine::SceneObject* owner = AppGameManager();
    if (owner == nullptr) {
      detail::LogError("AddManager: no \"GameManager\" object to add " + typeName + " to");
      return nullptr;
    }
    return owner->AddComponentWithHook<T>(
        [&typeName](T& manager) { Managers().insert_or_assign(typeName, Entry(&manager)); });
  }
  // Registers an existing object unless the name is taken; adds nothing.
  static void AddManager(const std::string& typeName, engine::Handle<engine::Object> manager);

  // The live manager under `typeName` as a T, or nullptr. Throws
  // std::logic_error when it is not a T.
  template <class T>
  static T* GetManager(const std::string& typeName) {
    engine::Object* manager = FindManager(typeName);
    if (manager == nullptr) return nullptr;
    if (auto* match = dynamic_cast<T*>(manager)) return match;
    throw std::logic_error("manager \"" + typeName + "\" is of another class");
  }

  // Destroys the manager (at the end of the frame) and unregisters it.
  static void RemoveManager(const std::string& typeName);

 protected:
  // The most-derived class's constructor calls InitFramework, so that its
  // own override runs.
  Facade() = default;

 private:
  using Entry = engine::Handle<engine::Object>;
  static std::unordered_map<std::string, Entry>& Managers();  // the runtime's
  static engine::Object* FindManager(const std::string& typeName);

  IController* m_controller = nullptr;
};

}  // namespace host
