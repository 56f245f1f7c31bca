#include "platform/sdk_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base64.h"
#include "device/mix_key.h"
#include "engine/world.h"
#include "platform/phone.h"
#include "platform/sdk_names.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Stands where the SDK bridge component would: records "method(text)".
class Callbacks : public engine::Component, public engine::MessageReceiver {
 public:
  explicit Callbacks(std::vector<std::string>& seen) : seen_(seen) {}
  bool ReceiveMessage(std::string_view method, std::string_view text) override {
    seen_.push_back(std::string(method) + "(" + std::string(text) + ")");
    return true;
  }

 private:
  std::vector<std::string>& seen_;
};

class SdkWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk.Reset();
    sdk.AttachBridge(&world.messages());
    sdk.AddCube("Cube A", "AA:01", -40);
    world.CreateObject(std::string(kSdkObjectName)).AddComponent<Callbacks>(seen);
  }
  void TearDown() override { sdk.Reset(); }

  // The callbacks of the next frame.
  std::vector<std::string> Delivered() {
    seen.clear();
    world.RunFrame(1.0 / 30);
    return seen;
  }
  void Connect() {
    sdk.ConnectBlueTooth("AA:01");
    Delivered();
  }
  // The packet of a state report.
  static std::vector<std::uint8_t> PacketOf(const std::string& callback) {
    const auto text = callback.substr(callback.rfind(';') + 1);
    return std::get<0>(base::Base64Decode(text.substr(0, text.size() - 1)));
  }

  SdkWorld& sdk = SdkWorld::Instance();
  engine::World world;
  std::vector<std::string> seen;
};

TEST_F(SdkWorldTest, ScanFindsCubesOnlyWithTheAdapterOn) {
  sdk.AddCube("Cube B", "BB:02", -70);
  sdk.SetAdapterOn(false);
  sdk.SearchBlueTooth();
  EXPECT_THAT(Delivered(), ElementsAre("OnSearchCanceled()"));
  sdk.SetAdapterOn(true);
  EXPECT_TRUE(sdk.IsBlueToothOpen());
  sdk.SearchBlueTooth();
  sdk.StopSearchBlueTooth();
  EXPECT_THAT(Delivered(),
              ElementsAre("OnBlueToothFounded(Cube A;AA:01;-40;VFNk)",
                          "OnBlueToothFounded(Cube B;BB:02;-70;VFNk)", "OnSearchStopped()"));
}

TEST_F(SdkWorldTest, ConnectReportsInOrderAndUnknownOrRefusedOnesFail) {
  sdk.ConnectBlueTooth("AA:01");
  EXPECT_THAT(Delivered(),
              ElementsAre("OnConnectBlueTooth(AA:01)", "OnConnectBlueToothSuccess(AA:01)",
                          "OnBlueToothConnected(AA:01)",
                          "OnDiscoverCharacteristics(AA:01;7e5a0001/7e5a0002,7e5a0001/7e5a0003)"));
  EXPECT_EQ(sdk.connectedMac(), "AA:01");
  sdk.DisconnectBlueTooth("AA:01");
  EXPECT_THAT(Delivered(), ElementsAre("OnBlueToothDisconnected(AA:01)"));
  EXPECT_EQ(sdk.connectedMac(), std::nullopt);

  sdk.ConnectBlueTooth("ZZ:99");
  EXPECT_THAT(Delivered(), ElementsAre("OnConnectBlueToothFailed(ZZ:99)"));
  sdk.RefuseConnects(true);
  sdk.ConnectBlueTooth("AA:01");
  EXPECT_THAT(Delivered(), ElementsAre("OnConnectBlueToothFailed(AA:01)"));
  sdk.RefuseConnects(false);
  sdk.SetAdapterOn(false);
  sdk.SecureConnectBlueTooth("AA:01");
  EXPECT_THAT(Delivered(), ElementsAre("OnConnectBlueToothFailed(AA:01)"));
}

TEST_F(SdkWorldTest, ReportsFlowOnlyWhileSubscribed) {
  sdk.SetMixing(false);
  sdk.TurnCube("R");
  Connect();
  sdk.TurnCube("U");
  EXPECT_THAT(Delivered(), IsEmpty());
  sdk.BlueNotify("AA:01", kCubeService, kCubeCommandCharacteristic);  // not the state one
  sdk.TurnCube("U");
  EXPECT_THAT(Delivered(), IsEmpty());
  sdk.BlueNotify("AA:01", kCubeService, kCubeStateCharacteristic);
  sdk.TurnCube("U2 R'");  // five quarter turns, five reports
  const auto reports = Delivered();
  ASSERT_EQ(reports.size(), 5u);
  EXPECT_THAT(reports[0], StartsWith("OnCharacterChanged(AA:01;7e5a0001;7e5a0002;"));
  VirtualCube expected;
  expected.Turn("R U U U2 R'");
  const auto packet = expected.Packet();
  EXPECT_EQ(PacketOf(reports[4]), std::vector<std::uint8_t>(packet.begin(), packet.end()));
  sdk.BlueUnnotify("AA:01", kCubeService, kCubeStateCharacteristic);
  sdk.TurnCube("F");
  EXPECT_THAT(Delivered(), IsEmpty());
}

TEST_F(SdkWorldTest, ReadsAndWritesReachTheCube) {
  Connect();
  sdk.ReadBlueTooth("AA:01", kCubeService, kCubeStateCharacteristic);
  auto reports = Delivered();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(PacketOf(reports[0])[device::kMixTagIndex], device::kMixTag);  // mixing is on

  sdk.SetMixing(false);
  sdk.TurnCube("R");
  const JavaBytes ask = {kAskForStateCommand, 0, 0};
  sdk.WriteBlueTooth(
      {"AA:01", std::string(kCubeService), std::string(kCubeCommandCharacteristic), ask, true});
  reports = Delivered();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(PacketOf(reports[0])[device::kMixTagIndex], device::kMixTag);
  const JavaBytes reset = {kResetCommand};
  sdk.WriteBlueTooth(
      {"AA:01", std::string(kCubeService), std::string(kCubeCommandCharacteristic), reset, false});
  EXPECT_THAT(Delivered(), IsEmpty());
  EXPECT_TRUE(sdk.ChooseCube(std::nullopt).cube.IsSolved());
  ASSERT_EQ(sdk.writes().size(), 2u);
  EXPECT_EQ(sdk.writes()[0].data, ask);
  EXPECT_TRUE(sdk.writes()[0].withResponse);
  EXPECT_FALSE(sdk.writes()[1].withResponse);
}

TEST_F(SdkWorldTest, FaultsReplaceDropOrDelayTheNextCallback) {
  sdk.FaultNextCallback({SdkWorld::FaultKind::kReplace, "AA:01;short"});
  sdk.FaultNextCallback({SdkWorld::FaultKind::kDrop});
  sdk.FaultNextCallback({SdkWorld::FaultKind::kDelay, {}, 2});
  sdk.ConnectBlueTooth("AA:01");
  EXPECT_THAT(Delivered(), ElementsAre("OnConnectBlueTooth(AA:01;short)",
                                       "OnDiscoverCharacteristics(AA:01;7e5a0001/7e5a0002,"
                                       "7e5a0001/7e5a0003)"));
  EXPECT_THAT(Delivered(), IsEmpty());
  EXPECT_THAT(Delivered(), ElementsAre("OnBlueToothConnected(AA:01)"));
}

TEST_F(SdkWorldTest, AccountLoginDeviceListAndLogout) {
  sdk.AccountLogin();
  EXPECT_THAT(Delivered(), ElementsAre("OnVelmoraLoginFailed(not scripted)"));
  sdk.GetDeviceList();
  EXPECT_THAT(Delivered(), ElementsAre("OnGetDeviceListFailed(not logged in)"));
  sdk.ScriptLogin({.success = true, .user = "demo", .tokens = {"tok", "3600", "key", "hmac"}});
  sdk.AutoLogin();
  ASSERT_THAT(Delivered(), ElementsAre(HasSubstr("OnVelmoraLoginSuccess(")));
  EXPECT_TRUE(sdk.IsLogin());
  EXPECT_EQ(sdk.GetLoginInfo(), R"({"loggedIn":true,"user":"demo"})");
  sdk.GetDeviceList();
  EXPECT_THAT(Delivered(), ElementsAre(R"(OnGetDeviceList([{"mac":"AA:01","name":"Cube A"}]))"));
  sdk.DisclaimDevice("AA:01");
  sdk.GetDeviceList();
  sdk.DisclaimAllDevice();
  EXPECT_THAT(Delivered(), ElementsAre("OnDisclaimDevice(AA:01)", "OnGetDeviceList([])",
                                       "OnDisclaimAllDevice()"));
  sdk.SaveSDKClient_Login({"tok", "3600", "key", "hmac"});
  sdk.AccoutLogout();
  EXPECT_FALSE(sdk.IsLogin());
  EXPECT_EQ(sdk.tokens(), std::nullopt);
  EXPECT_EQ(sdk.GetLoginInfo(), R"({"loggedIn":false,"user":""})");
}

TEST_F(SdkWorldTest, PhonePluginAnswersAsScripted) {
  JavaBridge java;
  Phone phone(java);
  phone.settings.openBleAnswer = false;
  sdk.SetAdapterOn(false);
  auto plugin = java.FindClass(kPluginClass);
  EXPECT_FALSE(plugin.CallStatic("isBleOpen").AsBool());
  EXPECT_FALSE(plugin.CallStatic("openBle", {nullptr}).AsBool());
  phone.settings.openBleAnswer = true;
  EXPECT_TRUE(plugin.CallStatic("openBle", {nullptr}).AsBool());
  EXPECT_TRUE(plugin.CallStatic("isBleOpen").AsBool());
  phone.settings.locationPermission = false;
  phone.settings.locationAnswer = PermissionAnswer::kRejectForever;
  plugin.CallStatic("openLocationPermission", {nullptr});
  EXPECT_FALSE(plugin.CallStatic("isLocationPermissionOpen", {nullptr}).AsBool());
  EXPECT_THAT(Delivered(),
              ElementsAre("OnOpenBleCancel()", "OnOpenBleOK()", "OnRejectPermissionForever()"));
}

}  // namespace
}  // namespace platform
