#include "device/bridge_environment.h"

#include <stdexcept>

#include "platform/phone.h"

namespace device {

namespace detail {
// Lives in ve_sdk.cpp: the address the SDK last reported connecting.
void ForgetConnectedMac();
}  // namespace detail

namespace {
BridgeEnvironment& Installed() {
  static BridgeEnvironment environment;
  return environment;
}
}  // namespace

void SetBridgeEnvironment(BridgeEnvironment environment) {
  Installed() = std::move(environment);
  detail::ForgetConnectedMac();
}

const BridgeEnvironment& Environment() {
  const BridgeEnvironment& environment = Installed();
  if (environment.phone == nullptr || environment.world == nullptr) {
    throw std::logic_error("the device bridge is not set up");
  }
  return environment;
}

platform::JavaBridge& Java() { return Environment().phone->java(); }

engine::World& BridgeWorld() { return *Environment().world; }

}  // namespace device
