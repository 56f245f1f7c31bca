// The device bridge as scripts see it: VeSDK's calls and callbacks, the
// platform members of GlobalMethod and the virtual cube's hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "device/bridge_test_support.h"
#include "engine/camera.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/script_eval_test_support.h"
#include "scripting/state.h"
#include "scripting/values.h"

namespace scripting {
namespace {

using platform::JavaBridge;
using platform::JavaValue;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Kind = JavaBridge::Record::Kind;

const std::string kSdk(platform::kSdkClass);

class ScriptBridgeTest : public device::testdata::BridgeTest {
 protected:
  ScriptBridgeTest() {
    for (Binder binder : {BindDevice, BindPlatform, BindGlobalMethod, BindTwophase}) binder(state);
    // A way for the snippets to reach the component.
    state.Register({.module = "Test", .name = "Scene", .statics = {{"Sdk", [this](CallContext& c) {
                                                                      PushEngineObject(c,
                                                                                       sdkObject);
                                                                    }}}});
    // Callbacks reach the scripts' modules, as the host's CallMethod does.
    device::SetBridgeEnvironment(
        {&phone, &world,
         [this](std::string_view module, std::string_view function,
                std::span<const engine::Value> args) -> std::optional<engine::Value::List> {
           forwarded.push_back(
               {std::string(module), std::string(function), {args.begin(), args.end()}});
           auto fn = state.GetFunction(std::string(module) + "." + std::string(function));
           if (!fn) return std::nullopt;
           return CallWithValues(*fn, args);
         }});
    state.DoString("sdk = Test.Scene.Sdk() S = Tessel.VeSDK G = Tessel.GlobalMethod");
  }

  std::string Eval(const std::string& expression) { return testsupport::Eval(state, expression); }
  std::string PCallError(const std::string& code) { return testsupport::PCallError(state, code); }
  State state;
};

// The number of entries of the first table among the upvalues of the
// __index closure of the metatable of `expression`'s value: the statics of
// a class table, the methods of an instance.
int CountMembers(State& state, const std::string& expression) {
  lua_State* L = state.raw();
  const int top = lua_gettop(L);
  state.DoString("probe = " + expression);
  lua_getglobal(L, "probe");
  int count = -1;
  if (lua_getmetatable(L, -1)) {
    lua_getfield(L, -1, "__index");
    for (int i = 1; lua_getupvalue(L, -1, i) != nullptr; ++i) {
      if (lua_istable(L, -1)) {
        count = 0;
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) ++count;
        lua_pop(L, 1);
        break;
      }
      lua_pop(L, 1);
    }
  }
  lua_settop(L, top);
  return count;
}

struct LuaCallRow {
  const char* name;
  const char* call;  // evaluated; its result as text
  platform::JavaArgs expectedArgs;
  const char* result;
};

TEST_F(ScriptBridgeTest, EachCallFromLuaIsOneInstanceOneCallOneRelease) {
  const platform::JavaBytes twenty(20, 7);
  const std::vector<LuaCallRow> rows = {
      {"InitVarlowSDK", "S.InitVarlowSDK()", {}, "nil"},
      {"KeshCloseTask", "S.KeshCloseTask()", {}, "nil"},
      {"SaveSDKClient_Login", "S.SaveSDKClient_Login('a', 'b', nil, 'd')",
       platform::JavaArgs(4, JavaValue("***")), "nil"},
      {"SaveSDKClient_Refresh", "S.SaveSDKClient_Refresh('a', 'b', 'c', 'd')",
       platform::JavaArgs(4, JavaValue("***")), "nil"},
      // The saves above logged in.
      {"GetLoginInfo", "S.GetLoginInfo()", {}, R"({"loggedIn":true,"user":""})"},
      {"IsLogin", "S.IsLogin()", {}, "true"},
      {"AutoLogin", "S.AutoLogin()", {}, "nil"},
      {"AccountLogin", "S.AccountLogin()", {}, "nil"},
      {"AccoutLogout", "S.AccoutLogout()", {}, "nil"},
      {"GetDeviceList", "S.GetDeviceList()", {}, "nil"},
      {"DisclaimDevice", "S.DisclaimDevice('AA')", {"AA"}, "nil"},
      {"DisclaimAllDevice", "S.DisclaimAllDevice()", {}, "nil"},
      {"SearchBlueTooth", "S.SearchBlueTooth()", {}, "nil"},
      {"StopSearchBlueTooth", "S.StopSearchBlueTooth()", {}, "nil"},
      {"ConnectBlueTooth", "S.ConnectBlueTooth(nil)", {nullptr}, "nil"},
      {"SecureConnectBlueTooth", "S.SecureConnectBlueTooth('AA')", {"AA"}, "nil"},
      {"DisconnectBlueTooth", "S.DisconnectBlueTooth('AA')", {"AA"}, "nil"},
      {"ClearLocalToken", "S.ClearLocalToken('AA')", {"AA"}, "nil"},
      {"ReadBlueTooth", "S.ReadBlueTooth('m', 's', 'c')", {"m", "s", "c"}, "nil"},
      {"WriteBlueTooth",
       "S.WriteBlueTooth('m', 's', 'c', string.rep('\\7', 20), 5)",
       {"m", "s", "c", twenty},
       "nil"},
      {"WriteBlueToothNoRsp",
       "S.WriteBlueToothNoRsp('m', 's', 'c', Tessel.ByteArray.New(string.rep('\\7', 20)), 5)",
       {"m", "s", "c", twenty},
       "nil"},
      {"ReadBlueToothRssi", "S.ReadBlueToothRssi('AA')", {"AA"}, "nil"},
      {"BlueNotify", "S.BlueNotify('m', 's', 'c')", {"m", "s", "c"}, "nil"},
      {"BlueUnnotify", "S.BlueUnnotify('m', nil, 'c')", {"m", nullptr, "c"}, "nil"},
      {"IsBlueToothOpen", "S.IsBlueToothOpen()", {}, "true"},
  };
  for (const LuaCallRow& row : rows) {
    java.ClearCalls();
    EXPECT_EQ(Eval(std::string("(") + row.call + ")"), row.result) << row.call;
    EXPECT_THAT(java.calls(), ::testing::ElementsAre(
                                  JavaBridge::Record{Kind::kNew, kSdk, "<init>", {}},
                                  JavaBridge::Record{Kind::kCall, kSdk, row.name, row.expectedArgs},
                                  JavaBridge::Record{Kind::kRelease, kSdk, "object", {}}))
        << row.call;
    EXPECT_EQ(java.LiveHandles(), 0) << row.call;
  }
  for (const LuaCallRow& row : rows) java.FailMethod(row.name);
  for (const LuaCallRow& row : rows) {
    EXPECT_THAT(PCallError(row.call), HasSubstr("java.lang.RuntimeException")) << row.call;
    EXPECT_EQ(java.LiveHandles(), 0) << row.call;
  }
}

TEST_F(ScriptBridgeTest, LoggingStubsAndTheConnectedMac) {
  platform::SdkWorld::Instance().SaveSDKClient_Login({"t", "1", "k", "a"});
  EXPECT_EQ(Eval("S.IsLogin()"), "true");
  EXPECT_THAT(log.Infos(), ::testing::ElementsAre(device::testdata::Prefixed("isLogin:True")));
  java.ClearCalls();
  EXPECT_EQ(Eval("S.GetIOS_IDFV()"), "-1");
  EXPECT_EQ(Eval("S.IsBlueToothAuthorized()"), "false");
  EXPECT_EQ(Eval("S.InitVarlowBlue() or S.OpenBlueSetting()"), "nil");
  EXPECT_EQ(Eval("S.GetCurConnectMac()"), "nil");
  EXPECT_TRUE(java.calls().empty());
  state.DoString("sdk:OnConnectBlueTooth('AA')");
  EXPECT_EQ(Eval("S.GetCurConnectMac()"), "AA");
  state.DoString("sdk:OnBlueToothDisconnected('AA')");
  EXPECT_EQ(Eval("S.GetCurConnectMac()"), "AA");
}

TEST_F(ScriptBridgeTest, ExposesExactlyTheSdkNames) {
  EXPECT_EQ(CountMembers(state, "S"), 30);
  EXPECT_EQ(CountMembers(state, "sdk"), 25);
  EXPECT_EQ(Eval("getmetatable(sdk).__eq ~= nil and getmetatable(sdk).__tostring ~= nil"), "true");
  EXPECT_EQ(Eval("S.New"), "nil");
  EXPECT_EQ(Eval("S.curConnectMac"), "nil");
  EXPECT_EQ(Eval("sdk.curConnectMac"), "nil");
  EXPECT_EQ(Eval("sdk == Test.Scene.Sdk()"), "true");
  EXPECT_EQ(Eval("tostring(S)"), "Tessel.VeSDK");
}

TEST_F(ScriptBridgeTest, CallbacksCalledFromScriptsActLikeTheSdks) {
  state.DoString(R"lua(
    BlueTooth = {}
    function BlueTooth.OnCharacterChanged(m, s, c, bytes) got = m .. s .. c .. bytes.Length end
  )lua");
  EXPECT_THAT(PCallError("sdk:OnCharacterChanged('m;s;c')"), HasSubstr("needs 4 fields"));
  EXPECT_EQ(Eval("got"), "nil");
  state.DoString("sdk:OnCharacterChanged('m;s;c;AQID')");
  EXPECT_EQ(Eval("got"), "msc3");
  state.DoString("sdk:OnOpenBleOK()");
  EXPECT_EQ(forwarded.back().function, "OnOpenBleOK");
}

TEST_F(ScriptBridgeTest, PlatformMembersRaiseTheScriptErrorKinds) {
  phone.settings.visibleHeight = 1200;
  world.screen().SetSize(1080, 1920);
  EXPECT_EQ(Eval("G.AndroidGetKeyboardHeight()"), "720");
  java.FailMethod("getWindowVisibleDisplayFrame");
  EXPECT_THAT(PCallError("x = G.AndroidGetKeyboardHeight()"),
              HasSubstr("java.lang.RuntimeException"));
  EXPECT_EQ(Eval("x"), "nil");
  EXPECT_EQ(java.LiveHandles(), 0);

  EXPECT_EQ(Eval("G.isBleOpen()"), "true");
  EXPECT_EQ(Eval("G.GetUniquePsuedoID()"), phone.settings.pseudoId);
  state.DoString("G.CopyToClipboard('copied text')");
  EXPECT_EQ(phone.clipboard.text, "copied text");
  EXPECT_EQ(Eval("G.GetMainCamera()"), "nil");
  world.CreateObject("Main Camera").AddComponent<engine::Camera>()->SetMain(true);
  EXPECT_EQ(Eval("G.GetMainCamera().isMain"), "true");

  EXPECT_EQ(Eval("G.CheckStrSymbol('')"), "true");
  EXPECT_EQ(Eval("G.CheckStrSymbol('abc 123')"), "false");
  EXPECT_THAT(PCallError("G.CheckStrSymbol(nil)"),
              StartsWith(std::string(kNullArgumentErrorPrefix)));
  EXPECT_EQ(Eval("G.GetByteByIndex(string.char(255), 0)"), "255");
  EXPECT_THAT(PCallError("G.GetByteByIndex(string.char(255), 1)"),
              StartsWith(std::string(kIndexErrorPrefix)));
  EXPECT_THAT(PCallError("G.GetByteByIndex(nil, 0)"),
              StartsWith(std::string(kNullArgumentErrorPrefix)));
  EXPECT_EQ(Eval("G.GetBytesLen(G.CombomByte(string.char(1), string.char(2, 3)))"), "3");
  EXPECT_THAT(PCallError("G.CombomByte(nil, 'a')"),
              StartsWith(std::string(kNullArgumentErrorPrefix)));

  state.DoString(R"lua(
    t = Tessel.HashTable.New()
    t:SetString('a', 'x') t:SetInt('i', 5) t:SetDouble('d', 2.5)
  )lua");
  EXPECT_EQ(Eval("G.GetHashTableValue(t, 'a')"), "x");
  EXPECT_EQ(Eval("G.GetHashTableValue(t, 'absent')"), "nil");
  EXPECT_EQ(Eval("G.GetHashTableIntValue(t, 'i')"), "5");
  EXPECT_EQ(Eval("G.GetHashTableDoubleValue(t, 'd')"), "2.5");
  EXPECT_THAT(PCallError("G.GetHashTableDoubleValue(t, 'i')"), HasSubstr("conversion error"));
  EXPECT_THAT(PCallError("G.GetHashTableIntValue(t, 'absent')"),
              StartsWith(std::string(kNullArgumentErrorPrefix)));
  EXPECT_THAT(PCallError("G.GetHashTableValue(nil, 'a')"),
              StartsWith(std::string(kNullArgumentErrorPrefix)));
}

TEST_F(ScriptBridgeTest, VirtualCubeHooks) {
  platform::SdkWorld::Instance().AddCube("Cube", "AA", -50);
  EXPECT_THAT(PCallError("Tessel.VirtualCube.Turn('R X')"), HasSubstr("bad move text"));
  EXPECT_THAT(PCallError("Tessel.VirtualCube.Turn('R', 'ZZ')"), HasSubstr("no virtual cube"));
  state.DoString("Tessel.VirtualCube.Turn('R U', 'AA')");
  EXPECT_FALSE(platform::SdkWorld::Instance().ChooseCube("AA").cube.IsSolved());
  state.DoString("Tessel.VirtualCube.Reset()");
  EXPECT_TRUE(platform::SdkWorld::Instance().ChooseCube("AA").cube.IsSolved());
}

}  // namespace
}  // namespace scripting
