#include "app/device_setup.h"

#include <string>

#include "device/bridge_environment.h"
#include "device/ve_sdk.h"
#include "engine/world.h"
#include "host/util/util.h"
#include "platform/sdk_names.h"
#include "platform/sdk_world.h"

namespace app {

DeviceStandIns::DeviceStandIns(engine::World& world) {
  platform::SdkWorld& sdk = platform::SdkWorld::Instance();
  sdk.Reset();
  sdk.AttachBridge(&world.messages());
  sdk.AddCube(std::string(kCubeName), std::string(kCubeMac), kCubeRssi);
  device::SetBridgeEnvironment({&phone_, &world, host::Util::CallMethodWith});
}

DeviceStandIns::~DeviceStandIns() {
  device::SetBridgeEnvironment({});
  platform::SdkWorld::Instance().Reset();
}

void AddSdkObject(engine::World& world) {
  world.CreateObject(std::string(platform::kSdkObjectName)).AddComponent<device::VeSDK>();
}

}  // namespace app
