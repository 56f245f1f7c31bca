#pragma once
// The program's phone: the Java bridge with the phone's fakes, the SDK's
// world with one virtual cube in range (its reports mixed) calling back
// through the world's message bridge, and the device bridge reaching the
// scripts through the host's Util::CallMethodWith.

#include <string_view>

#include "platform/java_bridge.h"
#include "platform/phone.h"

namespace engine {
class World;
}

namespace app {

// The virtual cube the program finds when it scans.
inline constexpr std::string_view kCubeName = "Tessel Cube";
inline constexpr std::string_view kCubeMac = "5A:3C:00:00:00:01";
inline constexpr int kCubeRssi = -48;

// Installs the stand-ins for its lifetime; afterwards the SDK world is
// reset and the device bridge has no environment.
class DeviceStandIns {
 public:
  explicit DeviceStandIns(engine::World& world);
  ~DeviceStandIns();
  DeviceStandIns(const DeviceStandIns&) = delete;
  DeviceStandIns& operator=(const DeviceStandIns&) = delete;

  platform::Phone& phone() { return phone_; }

 private:
  platform::JavaBridge java_;
  platform::Phone phone_{java_};
};

// The scene object the SDK calls back, with its VeSDK component.
void AddSdkObject(engine::World& world);

}  // namespace app
