#pragma once
// A test world for the SDK bridge: the engine's world with the phone's
// stand-ins, the SDK world attached to its message bridge, a VeSDK
// component on its object, and a forward that records every script call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/bridge_environment.h"
#include "device/ve_sdk.h"
#include "engine/world.h"
#include "platform/java_bridge.h"
#include "platform/phone.h"
#include "platform/sdk_names.h"
#include "platform/sdk_world.h"
#include "testing/log_capture.h"

namespace device::testdata {

struct Forwarded {
  std::string module;
  std::string function;
  engine::Value::List args;
  friend bool operator==(const Forwarded&, const Forwarded&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Forwarded& call) {
  out << call.module << "." << call.function << "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    out << (i ? ", " : "") << call.args[i].ToString();
  }
  return out << ")";
}

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() {
    platform::SdkWorld::Instance().Reset();
    platform::SdkWorld::Instance().AttachBridge(&world.messages());
    sdkObject = world.CreateObject(std::string(platform::kSdkObjectName)).AddComponent<VeSDK>();
    SetBridgeEnvironment({&phone, &world, Recorder()});
  }
  ~BridgeTest() override {
    SetBridgeEnvironment({});
    platform::SdkWorld::Instance().Reset();
  }

  ForwardFunction Recorder() {
    return [this](std::string_view module, std::string_view function,
                  std::span<const engine::Value> args) {
      forwarded.push_back({std::string(module), std::string(function), {args.begin(), args.end()}});
      return std::optional<engine::Value::List>(engine::Value::List{});
    };
  }
  // Leaves the forward out, as when no script host is registered.
  void WithoutScripts() { SetBridgeEnvironment({&phone, &world, {}}); }
  void Frame() { world.RunFrame(1.0 / 30); }
  std::vector<std::string> BridgeLines() const { return log.Infos(); }

  engine::World world;
  testkit::LogCapture log{world.log()};
  platform::JavaBridge java;
  platform::Phone phone{java};
  VeSDK* sdkObject = nullptr;
  std::vector<Forwarded> forwarded;
};

inline std::string Prefixed(std::string_view text) {
  return std::string(kBridgeLogPrefix) + std::string(text);
}

}  // namespace device::testdata
