#pragma once
// Bound to "StartUp" from the facade's creation until the start-up message
// has been sent: adds the start panel, binds the channel's command and adds
// the managers in their fixed order.

#include "host/bus/command.h"

namespace host {

class StartUpCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

}  // namespace host
