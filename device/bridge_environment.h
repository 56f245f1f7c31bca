#pragma once
// What the SDK bridge and the platform helpers reach: the phone's stand-ins
// (Java bridge, clipboard, keyboard), the engine's world (log, screen, main
// camera) and the way into the scripts. app/ and test fixtures install it;
// nothing here links the host, which hands its script call in as
// `forward`.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/value.h"

namespace engine {
class World;
}
namespace platform {
class JavaBridge;
class Phone;
}  // namespace platform

namespace device {

// Calls the script function "<module>.<function>" with the arguments; none
// when nothing could be called. May throw the script's error.
using ForwardFunction = std::function<std::optional<engine::Value::List>(
    std::string_view module, std::string_view function, std::span<const engine::Value> args)>;

struct BridgeEnvironment {
  platform::Phone* phone = nullptr;
  engine::World* world = nullptr;
  ForwardFunction forward = {};  // empty: no script host, callbacks only log
};

// Installs the environment. A new one also forgets the connected device's
// address, as a new process would.
void SetBridgeEnvironment(BridgeEnvironment environment);
// The installed one; std::logic_error when it lacks the phone or the world.
const BridgeEnvironment& Environment();
platform::JavaBridge& Java();
engine::World& BridgeWorld();

// Installs an environment for its lifetime, then an empty one.
class ScopedBridgeEnvironment {
 public:
  explicit ScopedBridgeEnvironment(BridgeEnvironment environment) {
    SetBridgeEnvironment(std::move(environment));
  }
  ~ScopedBridgeEnvironment() { SetBridgeEnvironment({}); }
  ScopedBridgeEnvironment(const ScopedBridgeEnvironment&) = delete;
  ScopedBridgeEnvironment& operator=(const ScopedBridgeEnvironment&) = delete;
};

// The one prefix of every line the bridge logs.
inline constexpr std::string_view kBridgeLogPrefix = "[VeSDK] ";

}  // namespace device
