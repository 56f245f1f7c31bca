// The whole road of a cube report, as the program runs it: the packed
// sample's own scripts in the Lua manager, the host's script call, the
// engine's message bridge, VeSDK and the SDK's world with its virtual cube.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/device_setup.h"
#include "base/base64.h"
#include "base/random.h"
#include "device/packet_encoder.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "platform/sdk_names.h"
#include "platform/sdk_world.h"
#include "scripting/bindings/bindings.h"
#include "testing/cube_simulator.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"

namespace app {
namespace {

using platform::SdkWorld;

std::vector<scripting::Binder> Binders() {
  const auto all = scripting::AllBinders();
  return {all.begin(), all.end()};
}

class DeviceRoadTest : public ::testing::Test {
 protected:
  DeviceRoadTest() {
    world.CreateObject("GameManager");
    lua = host::Facade::AddManager<host::LuaManager>(host::ManagerName::Lua);
    lua->InitStart();
    lua->DoFile("Logic/BlueTooth");
    AddSdkObject(world);
  }

  std::string Eval(const std::string& expression) {
    lua->lua->DoString("function __eval() return tostring(" + expression + ") end");
    const auto result = lua->CallFunction("__eval", {});
    return *result->at(0).Get<std::string>();
  }
  void Frame() { world.RunFrame(1.0 / 30); }

  testkit::HostRuntime host_{
      {.paths = host::PathSettings{TESSEL_SAMPLE_DATA, TESSEL_SAMPLE_DATA, TESSEL_SAMPLE_DATA},
       .binders = Binders()}};
  engine::World& world = host_.world;
  testkit::LogCapture log{world.log()};
  DeviceStandIns phone{world};
  host::LuaManager* lua = nullptr;
};

TEST_F(DeviceRoadTest, ScriptsFollowTheCubeThroughMixingOffAndFaults) {
  SdkWorld& sdk = SdkWorld::Instance();
  lua->lua->DoString("Tessel.VeSDK.SearchBlueTooth()");
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(sdk.IsSubscribed(kCubeMac));
  EXPECT_EQ(Eval("Tessel.VeSDK.GetCurConnectMac()"), kCubeMac);

  base::RandomSource random(2024);
  testkit::CubeSimulator simulator;
  const auto turnAndCheck = [&](bool mixing) {
    sdk.SetMixing(mixing);
    const std::string moves = testkit::RandomMoves(random, 20);
    sdk.TurnCube(moves);
    simulator.Apply(moves);
    Frame();
    EXPECT_EQ(Eval("BlueTooth.lastFacelets"), simulator.Facelets()) << moves;
  };
  turnAndCheck(true);
  const std::string answer = Eval("BlueTooth.SolveLast()");
  EXPECT_TRUE(testkit::Solves(simulator.Facelets(), answer)) << answer;
  turnAndCheck(false);

  // Each fault replaces the report of a read; frames go on.
  const std::string head = std::string(kCubeMac) + ";" + std::string(platform::kCubeService) + ";" +
                           std::string(platform::kCubeStateCharacteristic) + ";";
  const device::StatePacket invalidIds{};  // every id 0
  struct Fault {
    std::string text;
    bool reachesScript;
  };
  const std::vector<Fault> faults = {
      {head.substr(0, head.size() - 1), false},  // three fields
      {head + "@@@@", false},                    // not Base64
      {head + base::Base64Encode(std::string(19, '\x12')), true},
      {head + device::PacketEncoder::ToBase64(invalidIds), true},
  };
  for (const Fault& fault : faults) {
    const std::string reportsBefore = Eval("BlueTooth.reports");
    log.Clear();
    sdk.FaultNextCallback({SdkWorld::FaultKind::kReplace, fault.text});
    sdk.ReadBlueTooth(kCubeMac, platform::kCubeService, platform::kCubeStateCharacteristic);
    Frame();
    EXPECT_EQ(Eval("BlueTooth.reports") != reportsBefore, fault.reachesScript) << fault.text;
    EXPECT_EQ(log.Errors().size(), fault.reachesScript ? 0u : 1u) << fault.text;
    if (fault.reachesScript) {
      EXPECT_EQ(Eval("BlueTooth.lastFacelets"), "") << "55 zeros decode to nothing";
    }
    turnAndCheck(true);
  }
}

}  // namespace
}  // namespace app
