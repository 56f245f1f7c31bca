#pragma once
// The message bus: each message name goes either to the one command class
// bound to it (a fresh command object per message) or, when none is bound,
// to every view that declared interest in it.
//
// Safe to use from any thread; whether a view is still alive is main-thread
// state, so messages for views are sent on the main thread (as every message
// of the program is). The lock covers map operations only:
// receivers run afterwards, on the sender's thread, and may send further
// messages, which are dispatched at once. Nothing here catches: a receiver's
// exception reaches the sender and the views after it miss that message.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "host/bus/command.h"
#include "host/bus/message.h"

namespace host {

class IView {
 public:
  virtual ~IView() = default;
  virtual void OnMessage(IMessage& message) = 0;
};

class IController {
 public:
  virtual ~IController() = default;
  virtual void RegisterCommand(const std::string& name, CommandClass command) = 0;
  virtual void RegisterViewCommand(IView& view, const std::vector<std::string>& names) = 0;
  virtual void ExecuteCommand(IMessage& message) = 0;
  virtual void RemoveCommand(const std::string& name) = 0;
  virtual void RemoveViewCommand(IView& view, const std::vector<std::string>& names) = 0;
  virtual bool HasCommand(const std::string& name) const = 0;
};

class Controller : public IController {
 public:
  // The current runtime's controller.
  static Controller& Instance();

  // Tests may make their own; the host uses Instance().
  Controller() { InitializeController(); }

  // Binds `name` to command class T, replacing an earlier binding.
  template <std::derived_from<ICommand> T>
  void RegisterCommand(const std::string& name) {
    RegisterCommand(name, CommandClass::Of<T>());
  }
  void RegisterCommand(const std::string& name, CommandClass command) override;
  // The view must be an engine object: the map holds it weakly, and a
  // destroyed view is skipped and later dropped. Appends the names its list
  // lacks.
  void RegisterViewCommand(IView& view, const std::vector<std::string>& names) override;
  void ExecuteCommand(IMessage& message) override;
  void RemoveCommand(const std::string& name) override;
  // Removes the first occurrence of each name; the view's entry stays.
  void RemoveViewCommand(IView& view, const std::vector<std::string>& names) override;
  bool HasCommand(const std::string& name) const override;

 protected:
  // Empties both maps.
  virtual void InitializeController();

 private:
  struct ViewEntry {
    engine::Handle<engine::Object> life;  // reads absent once the view is destroyed
    IView* view;
    std::vector<std::string> names;
  };
  struct Receiver {
    engine::Handle<engine::Object> life;
    IView* view;
  };

  ViewEntry* FindLiveEntry(IView& view);

  mutable std::mutex m_syncRoot;
  std::unordered_map<std::string, CommandClass> m_commandMap;
  std::vector<ViewEntry> m_viewCmdMap;  // in order of first registration
};

}  // namespace host
