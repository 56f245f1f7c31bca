#pragma once
// The application's facade: binds "StartUp" to StartUpCommand when created.
// The current runtime holds the one instance.

#include "host/bus/facade.h"

namespace host {

class AppFacade final : public Facade {
 public:
  // Only a host::Runtime makes one.
  class Key {
    Key() = default;
    friend class Runtime;
  };
  explicit AppFacade(Key /*key*/) { InitFramework(); }

  // The current runtime's facade.
  static AppFacade& Instance();

  void InitFramework() override;
  // Sends "StartUp", then unbinds it: a second one reaches nobody.
  void StartUp();
};

}  // namespace host
