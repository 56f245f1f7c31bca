#include "device/ve_sdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/bridge_test_support.h"

namespace device {
namespace {

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaBytes;
using platform::JavaValue;
using testdata::Forwarded;
using testdata::Prefixed;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Kind = JavaBridge::Record::Kind;

const std::string kSdk(platform::kSdkClass);

struct CallRow {
  const char* name;
  std::function<JavaValue()> call;  // the bridge function, its result as a Java value
  JavaArgs expectedArgs;
};

JavaValue None(const std::function<void()>& call) {
  call();
  return JavaValue();
}

const JavaBytes kTwenty = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

std::vector<CallRow> CallRows() {
  using S = VeSDK;
  const auto none = [](auto fn) { return [fn] { return None(fn); }; };
  return {
      {"InitVarlowSDK", none([] { S::InitVarlowSDK(); }), {}},
      {"KeshCloseTask", none([] { S::KeshCloseTask(); }), {}},
      {"SaveSDKClient_Login", none([] { S::SaveSDKClient_Login("a", "b", "c", "d"); }),
       JavaArgs(4, JavaValue("***"))},
      {"SaveSDKClient_Refresh", none([] { S::SaveSDKClient_Refresh("a", std::nullopt, "c", "d"); }),
       JavaArgs(4, JavaValue("***"))},
      {"GetLoginInfo", [] { return JavaValue(*S::GetLoginInfo()); }, {}},
      {"IsLogin", [] { return JavaValue(S::IsLogin()); }, {}},
      {"AutoLogin", none([] { S::AutoLogin(); }), {}},
      {"AccountLogin", none([] { S::AccountLogin(); }), {}},
      {"AccoutLogout", none([] { S::AccoutLogout(); }), {}},
      {"GetDeviceList", none([] { S::GetDeviceList(); }), {}},
      {"DisclaimDevice", none([] { S::DisclaimDevice("AA"); }), {"AA"}},
      {"DisclaimAllDevice", none([] { S::DisclaimAllDevice(); }), {}},
      {"SearchBlueTooth", none([] { S::SearchBlueTooth(); }), {}},
      {"StopSearchBlueTooth", none([] { S::StopSearchBlueTooth(); }), {}},
      {"ConnectBlueTooth", none([] { S::ConnectBlueTooth(std::nullopt); }), {nullptr}},
      {"SecureConnectBlueTooth", none([] { S::SecureConnectBlueTooth("AA"); }), {"AA"}},
      {"DisconnectBlueTooth", none([] { S::DisconnectBlueTooth("AA"); }), {"AA"}},
      {"ClearLocalToken", none([] { S::ClearLocalToken("AA"); }), {"AA"}},
      {"ReadBlueTooth", none([] { S::ReadBlueTooth("m", "s", "c"); }), {"m", "s", "c"}},
      {"WriteBlueTooth",
       none([] { S::WriteBlueTooth("m", "s", "c", kTwenty, 5); }),
       {"m", "s", "c", kTwenty}},
      {"WriteBlueToothNoRsp",
       none([] { S::WriteBlueToothNoRsp("m", "s", "c", kTwenty, 5); }),
       {"m", "s", "c", kTwenty}},
      {"ReadBlueToothRssi", none([] { S::ReadBlueToothRssi("AA"); }), {"AA"}},
      {"BlueNotify", none([] { S::BlueNotify("m", "s", std::nullopt); }), {"m", "s", nullptr}},
      {"BlueUnnotify", none([] { S::BlueUnnotify("m", "s", "c"); }), {"m", "s", "c"}},
      {"IsBlueToothOpen", [] { return JavaValue(S::IsBlueToothOpen()); }, {}},
  };
}

class VeSdkCallsTest : public testdata::BridgeTest {};

TEST_F(VeSdkCallsTest, EachCallIsOneInstanceOneSameNamedCallOneRelease) {
  const std::vector<CallRow> rows = CallRows();
  ASSERT_EQ(rows.size(), 25u);
  for (const CallRow& row : rows) {
    java.ClearCalls();
    row.call();
    EXPECT_THAT(java.calls(),
                ElementsAre(JavaBridge::Record{Kind::kNew, kSdk, "<init>", {}},
                            JavaBridge::Record{Kind::kCall, kSdk, row.name, row.expectedArgs},
                            JavaBridge::Record{Kind::kRelease, kSdk, "object", {}}))
        << row.name;
    EXPECT_EQ(java.LiveHandles(), 0) << row.name;
  }
}

TEST_F(VeSdkCallsTest, AThrowingSdkReachesTheCallerAndLeaksNothing) {
  for (const CallRow& row : CallRows()) java.FailMethod(row.name);
  for (const CallRow& row : CallRows()) {
    java.ClearCalls();
    EXPECT_THROW(row.call(), platform::JavaError) << row.name;
    EXPECT_EQ(java.calls().size(), 3u) << row.name;
    EXPECT_EQ(java.LiveHandles(), 0) << row.name;
  }
}

TEST_F(VeSdkCallsTest, ResultsComeFromTheSdk) {
  auto& sdk = platform::SdkWorld::Instance();
  EXPECT_FALSE(VeSDK::IsLogin());
  sdk.SaveSDKClient_Login({"t", "1", "k", "a"});
  EXPECT_TRUE(VeSDK::IsLogin());
  EXPECT_THAT(BridgeLines(), ElementsAre(Prefixed("isLogin:False"), Prefixed("isLogin:True")));
  EXPECT_EQ(VeSDK::GetLoginInfo(), R"({"loggedIn":true,"user":""})");
  sdk.SetAdapterOn(false);
  EXPECT_FALSE(VeSDK::IsBlueToothOpen());
  EXPECT_EQ(BridgeLines().size(), 2u);  // nothing else logs
}

TEST_F(VeSdkCallsTest, StubsReachNoSdk) {
  java.ClearCalls();
  VeSDK::InitVarlowBlue();
  VeSDK::OpenBlueSetting();
  EXPECT_FALSE(VeSDK::IsBlueToothAuthorized());
  EXPECT_EQ(VeSDK::GetIOS_IDFV(), "-1");
  EXPECT_EQ(VeSDK::GetCurConnectMac(), std::nullopt);
  EXPECT_THAT(java.calls(), IsEmpty());
  EXPECT_THAT(BridgeLines(), IsEmpty());
}

TEST_F(VeSdkCallsTest, TheConnectedMacIsTheLastReportedAndSurvivesADisconnect) {
  EXPECT_EQ(VeSDK::GetCurConnectMac(), std::nullopt);
  sdkObject->OnConnectBlueTooth("AA");
  EXPECT_EQ(VeSDK::GetCurConnectMac(), "AA");
  sdkObject->OnBlueToothDisconnected("AA");
  EXPECT_EQ(VeSDK::GetCurConnectMac(), "AA");
  sdkObject->OnConnectBlueTooth("");
  EXPECT_EQ(VeSDK::GetCurConnectMac(), "");
}

// --- Field reports --------------------------------------------------------

struct ReportRow {
  const char* callback;
  const char* text;
  std::vector<engine::Value> args;  // empty: no forward, one error line
};

class VeSdkReportsTest : public testdata::BridgeTest {};

TEST_F(VeSdkReportsTest, FieldReportsSplitAndDecodeOrStopWithAnError) {
  const std::vector<ReportRow> rows = {
      {"OnCharacterChanged", "m;s;c;AQID", {"m", "s", "c", engine::Bytes{1, 2, 3}}},
      {"OnCharacterChanged", "m;s;c;AQID;extra", {"m", "s", "c", engine::Bytes{1, 2, 3}}},
      {"OnCharacterChanged", "m;s;c;", {"m", "s", "c", engine::Bytes{}}},
      {"OnCharacterChanged", ";;;", {"", "", "", engine::Bytes{}}},
      {"OnBlueToothFounded", "n;AA;-40;VFNk", {"n", "AA", "-40", engine::Bytes{'T', 'S', 'd'}}},
      {"OnCharacterChanged", "m;s;c", {}},
      {"OnCharacterChanged", "", {}},
      {"OnCharacterChanged", "m;s;c;@@@@", {}},
      {"OnBlueToothFounded", "n;AA;-40;AQI", {}},
      {"OnDiscoverCharacteristics", "a", {}},
      {"OnDiscoverCharacteristics", "a;b;c", {"a", "b"}},
      {"OnDiscoverCharacteristics", ";", {"", ""}},
  };
  for (const ReportRow& row : rows) {
    forwarded.clear();
    log.Clear();
    world.messages().Post(std::string(platform::kSdkObjectName), row.callback, row.text);
    world.messages().Post(std::string(platform::kSdkObjectName), "OnOpenBleOK", "");
    Frame();
    std::vector<Forwarded> expected;
    if (!row.args.empty()) expected.push_back({"BlueTooth", row.callback, row.args});
    expected.push_back({"BlueTooth", "OnOpenBleOK", {}});  // the next one still arrives
    EXPECT_EQ(forwarded, expected) << row.callback << " " << row.text;
    EXPECT_EQ(log.Errors().size(), row.args.empty() ? 1u : 0u) << row.text;
    if (row.args.empty()) {
      EXPECT_THAT(log.Errors()[0], HasSubstr(std::string("VeSDK.") + row.callback));
    }
    EXPECT_THAT(log.Infos(), ElementsAre(Prefixed("OnOpenBleOK"))) << row.text;
  }
}

TEST_F(VeSdkReportsTest, AShortReportFromC_PlusPlusThrows) {
  EXPECT_THROW(sdkObject->OnCharacterChanged("m;s;c"), std::invalid_argument);
  EXPECT_THAT(forwarded, IsEmpty());
}

// --- The other callbacks --------------------------------------------------

struct CallbackRow {
  const char* name;
  const char* line;  // after the prefix; nullptr: no line
  const char* module;
  std::vector<engine::Value> args;
  bool forwards = true;
};

std::vector<CallbackRow> OtherCallbacks() {
  constexpr const char* kBt = "BlueTooth";
  constexpr const char* kAcc = "VelmoraAccount";
  return {
      {"OnGetDeviceList", "OnGetDeviceList:x", kBt, {"x"}},
      {"OnGetDeviceListFailed", "OnGetDeviceListFailed:x", kBt, {"x"}},
      {"OnDisclaimDevice", "OnDisclaimDevice:x", kBt, {"x"}},
      {"OnDisclaimAllDevice", "OnDisclaimAllDevice:x", kBt, {"x"}},
      {"OnSearchStopped", "OnSearchStopped", kBt, {}},
      {"OnSearchCanceled", "OnSearchCanceled", kBt, {}},
      {"OnConnectBlueTooth", "OnConnectBlueTooth:x", kBt, {}, false},
      {"OnConnectBlueToothSuccess", "OnConnectBlueToothSuccess!!!!", kBt, {"x"}},
      {"OnConnectBlueToothFailed", "OnConnectBlueToothFailed!!!!", kBt, {}, false},
      {"OnBlueToothConnected", "OnBlueToothConnected", kBt, {}},
      {"OnBlueToothDisconnected", "OnBlueToothDisconnected", kBt, {"x"}},
      {"OnVelmoraLoginSuccess", "OnVelmoraLoginSuccess", kAcc, {"x"}},
      {"OnVelmoraLoginFailed", "OnVelmoraLoginFailed", kAcc, {"x"}},
      {"OnVelmoraLoginGetCodeSuccess", "OnVelmoraLoginGetCodeSuccess", kAcc, {"x"}},
      {"OnVelmoraCodeLoginSuccess", "OnVelmoraCodeLoginSuccess", kAcc, {"x"}},
      {"OnVelmoraCodeLoginFailed", "OnVelmoraCodeLoginFailed", kAcc, {}},
      {"OnVelmoraRefreshTokenSuccess", "OnVelmoraRefreshTokenSuccess", kAcc, {}},
      {"OnVelmoraRefreshTokenFailed", "OnVelmoraRefreshTokenFailed", kAcc, {}},
      {"OnRejectPermissionForever", "OnRejectPermissionForever", kBt, {}},
      {"OnRejectPermissionThisTime", "OnRejectPermissionThisTime", kBt, {}},
      {"OnOpenBleOK", "OnOpenBleOK", kBt, {}},
      {"OnOpenBleCancel", "OnOpenBleCancel", kBt, {}},
  };
}

TEST_F(VeSdkReportsTest, OtherCallbacksLogAndForwardAsTheirRowSays) {
  for (const bool scripts : {true, false}) {
    if (!scripts) WithoutScripts();
    for (const CallbackRow& row : OtherCallbacks()) {
      forwarded.clear();
      log.Clear();
      world.messages().Post(std::string(platform::kSdkObjectName), row.name, "x");
      Frame();
      EXPECT_THAT(log.Infos(), ElementsAre(Prefixed(row.line))) << row.name;
      EXPECT_THAT(log.Errors(), IsEmpty()) << row.name;
      std::vector<Forwarded> expected;
      if (row.forwards && scripts) expected.push_back({row.module, row.name, row.args});
      EXPECT_EQ(forwarded, expected) << row.name;
    }
  }
  EXPECT_EQ(OtherCallbacks().size() + 3, VeSDK::CallbackNames().size());
}

TEST_F(VeSdkReportsTest, UnknownMethodsAreNotReceived) {
  EXPECT_FALSE(sdkObject->ReceiveMessage("OnSomethingElse", "x"));
  EXPECT_FALSE(sdkObject->ReceiveMessage("IsLogin", ""));
}

// --- Secrets --------------------------------------------------------------

TEST_F(VeSdkReportsTest, SecretsStayOutOfLogsTraceAndRecord) {
  const std::string token = "tok-5f1e-SECRET";
  const std::string macKey = "mk-77a0-SECRET";
  std::vector<std::string> trace;
  java.SetTrace([&](std::string_view line) { trace.emplace_back(line); });
  auto& sdk = platform::SdkWorld::Instance();
  sdk.ScriptLogin({.success = true, .user = "demo", .tokens = {token, "7200", macKey, "hmac"}});
  sdk.ScriptRefresh(
      {.success = true, .user = "demo", .tokens = {token + "2", "7200", macKey, "hmac"}});
  // The scripts' side: save what a login or refresh brought.
  SetBridgeEnvironment(
      {&phone, &world,
       [&](std::string_view, std::string_view function, std::span<const engine::Value>) {
         if (function == "OnVelmoraLoginSuccess") {
           VeSDK::SaveSDKClient_Login(token, "7200", macKey, "hmac");
         } else if (function == "OnVelmoraRefreshTokenSuccess") {
           VeSDK::SaveSDKClient_Refresh(token + "2", "7200", macKey, "hmac");
         }
         return std::optional<engine::Value::List>();
       }});
  VeSDK::AccountLogin();
  Frame();
  EXPECT_TRUE(VeSDK::IsLogin());
  EXPECT_THAT(*VeSDK::GetLoginInfo(), Not(HasSubstr(token)));
  EXPECT_EQ(sdk.tokens()->accessToken, token);
  EXPECT_EQ(sdk.tokens()->macKey, macKey);
  sdk.ExpireToken();
  Frame();
  EXPECT_EQ(sdk.tokens()->accessToken, token + "2");
  VeSDK::AccoutLogout();
  EXPECT_FALSE(VeSDK::IsLogin());
  EXPECT_EQ(sdk.tokens(), std::nullopt);

  std::vector<std::string> everything = trace;
  for (const auto& line : log.lines()) everything.push_back(line.text);
  for (const auto& record : java.calls()) everything.push_back(record.ToString());
  EXPECT_THAT(everything, Contains(HasSubstr("SaveSDKClient_Login")));
  for (const std::string& line : everything) {
    EXPECT_THAT(line, Not(HasSubstr("SECRET"))) << line;
  }
}

}  // namespace
}  // namespace device
