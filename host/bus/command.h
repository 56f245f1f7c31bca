#pragma once
// Commands: what the bus runs for a message name bound to a command class.

#include <concepts>
#include <memory>

#include "host/bus/message.h"

namespace host {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(IMessage& message) = 0;
};

// Base of the program's command classes; does nothing by itself.
class ControllerCommand : public ICommand {
 public:
  void Execute(IMessage& /*message*/) override {}
};

// A command class as the bus stores it: it makes a fresh command object for
// every message. Only command types can be named, so a binding can never
// produce something that is not a command.
class CommandClass {
 public:
  template <std::derived_from<ICommand> T>
  requires std::default_initializable<T>
  static CommandClass Of() {
    return CommandClass(+[]() -> std::unique_ptr<ICommand> { return std::make_unique<T>(); });
  }
  std::unique_ptr<ICommand> Create() const { return make_(); }

 private:
  using Factory = std::unique_ptr<ICommand> (*)();
  explicit CommandClass(Factory make) : make_(make) {}
  Factory make_;
};

}  // namespace host
