#include "host/lua/lua_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_helper.h"
#include "host/util/app_const.h"
#include "host/util/paths.h"
#include "host/util/util.h"
#include "scripting/bindings/bindings.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "tools/pack.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using scripting::LuaError;
using ::testing::HasSubstr;

void Write(engine::Env& files, const fs::path& path, const std::string& text) {
  files.CreateDirectories(path.parent_path().string());
  files.WriteFile(path.string(), text);
}

constexpr const char* kMain = R"(
frames, late, order = 0, 0, {}
function Main()
  main_called = true
  Tessel.Looper.Add("Frame", function() frames = frames + 1 order[#order + 1] = "frame" end)
  Tessel.Looper.Add("LateFrame", function() late = late + 1 order[#order + 1] = "late" end)
  Tessel.Looper.Add("Frame", function() error("handler failed") end)
  Tessel.Looper.Add("Frame", function() order[#order + 1] = "frame2" end)
end
)";

// A data directory (in memory) with script packages packed from a small
// source tree, and a Lua manager on "GameManager" created with the host's
// binders.
struct LuaHost {
  LuaHost() { world.CreateObject("GameManager"); }

  void PackScripts(const std::map<std::string, std::string>& scripts) {
    files.RemoveAll("/source");
    for (const auto& [path, text] : scripts) Write(files, "/source/lua/" + path, text);
    tools::Pack({.source = "/source", .output = data, .files = &files});
  }
  LuaManager& Manager() {
    if (!manager) manager = Facade::AddManager<LuaManager>(ManagerName::Lua);
    return *manager;
  }
  LuaManager& Started() {
    PackScripts({{"Main.lua", kMain}, {"Logic/Network.lua", "return { name = 'network' }"}});
    Manager().InitStart();
    return *manager;
  }
  // A script expression's value.
  engine::Value Eval(const std::string& expression) {
    Manager().lua->DoString("function __eval() return " + expression + " end");
    return Manager().CallFunction("__eval", {})->at(0);
  }
  int Lines(const std::string& part) const {
    int n = 0;
    for (const auto& line : capture.lines()) n += line.text.find(part) != std::string::npos;
    return n;
  }

  const std::string data = "/data/";
  testkit::HostRuntime host_{{.paths = PathSettings{data, data, data},
                              .binders = {scripting::BindHost},
                              .memoryFiles = true}};
  engine::MemoryEnv& files = host_.memory();
  engine::World& world = host_.world;
  testkit::LogCapture capture{world.log()};
  LuaManager* manager = nullptr;
};

class LuaHostTest : public ::testing::Test, public LuaHost {};

TEST_F(LuaHostTest, CreationOpensTheModulesAndBindsTheClasses) {
  LuaManager& lua = Manager();
  ASSERT_TRUE(lua.lua && lua.loader);
  EXPECT_FALSE(lua.loop);
  EXPECT_EQ(lua.lua->StackTop(), 0);
  EXPECT_EQ(scripting::ProcessLoader(), lua.loader.get());
  EXPECT_EQ(Lines("pb, sproto.core, protobuf.c"), 1);
  EXPECT_EQ(Eval("require('cjson').encode({1,2})"), "[1,2]");
  EXPECT_EQ(Eval("select('#', require('cjson.safe').decode('{'))"), 2.0);
  EXPECT_EQ(Eval("bit.band(0xff, 0x0f)"), 15.0);
  EXPECT_EQ(Eval("type(package.loaded['socket.core'].gettime)"), "function");
  EXPECT_EQ(Eval("pcall(require, 'pb')"), false);
  for (const char* name :
       {"Base", "Manager", "View", "Tessel.LuaManager", "Tessel.LuaHelper", "Tessel.Util",
        "Tessel.AppConst", "Tessel.SceneObject", "Tessel.Transform"})
    EXPECT_EQ(Eval("tostring(" + std::string(name) + ")"), name);
  EXPECT_EQ(Eval("AppConst == nil and Tessel.AppConst.DebugMode == 0 and Tessel.AppConst.ExtName "
                 "== '.quarn'"),
            true);
  EXPECT_EQ(Eval("Tessel.AppConst.GameFrameRate + Tessel.AppConst.ExampleMode"), 31.0);
  lua.lua->DoString("Tessel.AppConst.UserId = 'u1' Tessel.AppConst.SocketPort = 8080");
  EXPECT_EQ(AppConst::UserId(), "u1");
  EXPECT_EQ(AppConst::SocketPort(), 8080);
  EXPECT_EQ(Eval("pcall(function() Tessel.AppConst.Version = '2' end)"), false);
  EXPECT_EQ(Eval("pcall(function() Tessel.AppConst.FrameworkRoot = '2' end)"), false);
  EXPECT_EQ(Eval("tostring(Tessel.Util.New())"), "Tessel.Util");
  EXPECT_EQ(Eval("Tessel.Util.DataPath"), data);
  EXPECT_EQ(Eval("type(Tessel.Util.AppContentPath())"), "string");
  EXPECT_EQ(Eval("Tessel.Util.Uid('a_b_c')"), "c");
  EXPECT_EQ(lua.loader->resMgr(), nullptr);  // none yet: asked again next time
  engine::Object* resources = Facade::AddManager<host::Manager>(ManagerName::Resource);
  EXPECT_EQ(lua.loader->resMgr(), resources);
}

TEST_F(LuaHostTest, ScriptLookupRules) {
  struct Case {
    const char* bundle;
    const char* key;
  };
  for (const Case& c :
       {Case{"lua/lua_logic.quarn", "lua_logic"}, Case{"lua/lua.quarn", "lua"},
        Case{"lua/Lua_Extra.quarn", "lua_extra"}, Case{"lua/lua/x.quarn.quarn", "x"}})
    EXPECT_EQ(BundleKey(c.bundle), c.key) << c.bundle;
  struct Place {
    const char* name;
    ScriptLocation where;
  };
  for (const Place& p :
       {Place{"Main.lua", {"lua", "Main.lua.bytes"}}, Place{"Main", {"lua", "Main.lua.bytes"}},
        Place{"Logic/Network", {"lua_logic", "Network.lua.bytes"}},
        Place{"Logic/Sub/Thing", {"lua_logic_sub", "Thing.lua.bytes"}},
        Place{"LOGIC/Sub/Thing.lua", {"lua_logic_sub", "Thing.lua.bytes"}},
        Place{"/Thing", {"lua", "/Thing.lua.bytes"}}, Place{"a/", {"lua_a", ".lua.bytes"}}})
    EXPECT_EQ(LocateScript(p.name), p.where) << p.name;
}

TEST_F(LuaHostTest, InitStartRunsMainFromThePackages) {
  PackScripts({{"Main.lua", kMain},
               {"Logic/Network.lua", "reads = (reads or 0) + 1 return { name = 'network' }"}});
  files.CopyFile(data + "lua/lua_logic.quarn", data + "lua/Lua_Extra.quarn");
  files.CreateDirectories(data + "lua/sub");
  files.CopyFile(data + "lua/lua_logic.quarn", data + "lua/sub/lua_nested.quarn");
  LuaManager& lua = Manager();
  lua.InitStart();
  EXPECT_EQ(Eval("main_called"), true);
  ASSERT_TRUE(lua.loop);
  EXPECT_TRUE(lua.loader->HasBundle("lua") && lua.loader->HasBundle("lua_logic"));
  EXPECT_FALSE(lua.loader->HasBundle("lua_extra"));
  EXPECT_FALSE(lua.loader->HasBundle("lua_nested"));
  lua.DoFile("Logic/Network");
  EXPECT_EQ(Eval("require('Logic.Network').name .. require('logic.network').name"),
            "networknetwork");
  EXPECT_EQ(Eval("reads"), 3.0);  // DoFile once, then once per distinct module name
  files.RemoveAll(data + "lua");
  lua.DoFile("Logic/Network");  // read from memory
  EXPECT_EQ(Eval("reads"), 4.0);
  EXPECT_THROW(lua.DoFile("Logic/Missing"), LuaError);
}

TEST_F(LuaHostTest, InitStartFailuresLeaveNoLooper) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> scripts;
    const char* cause;
  };
  const Case cases[] = {
      {"no packages", {}, "cannot open Main.lua"},
      {"no Main.lua", {{"Other.lua", "x = 1"}}, "cannot open Main.lua"},
      {"syntax error", {{"Main.lua", "function Main( end"}}, "Main.lua:1"},
      {"no global Main", {{"Main.lua", "x = 1"}}, "no global function Main"},
      {"Main raising", {{"Main.lua", "function Main() error('main failed') end"}}, "main failed"},
  };
  for (const Case& c : cases) {
    LuaHost fixture;
    if (!c.scripts.empty()) fixture.PackScripts(c.scripts);
    LuaManager& lua = fixture.Manager();
    const int top = lua.lua->StackTop();
    try {
      lua.InitStart();
      ADD_FAILURE() << c.what;
    } catch (const LuaError& e) {
      EXPECT_THAT(e.message(), HasSubstr(c.cause)) << c.what;
    }
    EXPECT_FALSE(lua.loop) << c.what;
    EXPECT_EQ(lua.lua->StackTop(), top) << c.what;
    EXPECT_EQ(fixture.Eval("1 + 1"), 2.0) << c.what;
  }
}

TEST_F(LuaHostTest, CallFunctionLooksUpDottedNamesEachTime) {
  LuaManager& lua = Started();
  capture.Clear();
  EXPECT_FALSE(lua.CallFunction("Game.OnInitOK", {}));
  EXPECT_EQ(Lines("Game.OnInitOK"), 1);
  lua.lua->DoString(
      "Game = { OnInitOK = function() end, Pair = function() return 1, 'a' end, "
      "Fail = function() error('boom') end, Sum = function(a, b) return a + b end }");
  struct Case {
    const char* name;
    engine::Value::List args;
    engine::Value::List results;
  };
  const Case cases[] = {
      {"Game.OnInitOK", {}, {}},
      {"Game.Pair", {}, {1.0, "a"}},
      {"Game.Sum", {2, 3.5}, {5.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(lua.CallFunction(c.name, c.args), c.results) << c.name;
  try {
    lua.CallFunction("Game.Fail", {});
    ADD_FAILURE();
  } catch (const LuaError& e) {
    EXPECT_THAT(e.message(), HasSubstr("boom"));
  }
  lua.lua->DoString("Game.Pair = function() return 'new' end");
  EXPECT_EQ(lua.CallFunction("Game.Pair", {}), engine::Value::List{"new"});
  EXPECT_EQ(Util::CallMethod("Game", "Sum", 1, 2), engine::Value::List{3.0});
  EXPECT_EQ(Eval("Tessel.Util.CallMethod('Game', 'Sum', 1, 2)[0]"), 3.0);
  EXPECT_EQ(Eval("Tessel.Util.CallMethod('Game', 'Nothing')"), engine::Value());
  EXPECT_EQ(Eval("LuaHelperTest == nil and Tessel.LuaHelper.GetType('Tessel.LuaManager') ~= nil"),
            true);
  EXPECT_EQ(Eval("Tessel.LuaHelper.GetType('LuaManager')"), engine::Value());
  EXPECT_EQ(Eval("tostring(Tessel.LuaHelper.GetType('Base'))"), "Base");
}

TEST_F(LuaHostTest, LooperFiresOncePerFrameInItsPhases) {
  PackScripts({{"Main.lua", kMain}});
  Manager().lua->DoString("early = 0 Tessel.Looper.Add('Frame', function() early = early + 1 end)");
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("early"), 0.0);  // no looper before InitStart
  LuaManager& lua = Manager();
  lua.InitStart();
  EXPECT_EQ(Eval("frames"), 0.0);
  capture.Clear();
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("frames"), 2.0);
  EXPECT_EQ(Eval("late"), 2.0);
  EXPECT_EQ(Eval("table.concat(order, ' ')"), "frame frame2 late frame frame2 late");
  EXPECT_EQ(Lines("handler failed"), 2);
  EXPECT_EQ(Eval("early"), 2.0);
  lua.InitStart();  // runs Main again: its handlers double, the looper does not
  world.RunFrames(1, 1.0 / 30);
  EXPECT_EQ(Eval("frames"), 1.0 + 1.0);  // Main reset frames to 0; two handlers now count
  EXPECT_EQ(world.Find("GameManager")->GetComponents<LuaLooper>().size(), 1u);
}

TEST_F(LuaHostTest, ScriptWaitsFollowGameTimeAndEndOnClose) {
  LuaManager& lua = Started();
  lua.lua->DoString(
      "resumed = nil "
      "Tessel.Routine.Start(function() Tessel.Routine.WaitSeconds(0.1) resumed = true "
      "  while true do Tessel.Routine.NextFrame() after = (after or 0) + 1 end end)");
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("resumed"), engine::Value());
  world.RunFrames(1, 1.0 / 30);
  EXPECT_EQ(Eval("resumed"), true);
  capture.Clear();
  lua.Close();
  world.RunFrames(3, 1.0 / 30);
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(LuaHostTest, CloseLeavesDefinedErrors) {
  LuaManager& lua = Started();
  std::optional<scripting::LuaRef> main = lua.lua->GetFunction("Main");
  lua.Close();
  EXPECT_FALSE(lua.lua);
  EXPECT_FALSE(lua.loader);
  EXPECT_FALSE(lua.loop);
  EXPECT_EQ(scripting::ProcessLoader(), nullptr);
  const std::function<void()> uses[] = {[&] { lua.CallFunction("Main", {}); },
                                        [&] { lua.DoFile("Main.lua"); }, [&] { lua.LuaGC(); },
                                        [&] { main->Call(); }, [&] { lua.InitStart(); }};
  for (const auto& use : uses) {
    try {
      use();
      ADD_FAILURE();
    } catch (const LuaError& e) {
      EXPECT_EQ(e.message(), scripting::kStateClosedMessage);
    }
  }
  main->Release();
  lua.Close();
  world.RunFrames(1, 1.0 / 30);
}

TEST_F(LuaHostTest, AScriptMayCloseItsOwnManager) {
  struct Case {
    const char* what;
    const char* script;
  };
  for (const Case& c :
       {Case{"from a call", "function Run(m) m:Close() return 1 end"},
        Case{
            "from a frame handler",
            "function Run(m) Tessel.Looper.Add('Frame', function() m:Close() end) return 1 end"}}) {
    LuaHost host;
    host.PackScripts({{"Main.lua", "function Main() end"}});
    LuaManager& lua = host.Manager();
    lua.InitStart();
    lua.lua->DoString(c.script);
    const engine::Value::List args{&lua};
    EXPECT_EQ(lua.CallFunction("Run", args), engine::Value::List{1.0}) << c.what;
    host.world.RunFrames(2, 1.0 / 30);
    EXPECT_FALSE(lua.lua) << c.what;
    EXPECT_FALSE(lua.loop) << c.what;
    EXPECT_THROW(lua.CallFunction("Run", args), LuaError) << c.what;
    EXPECT_TRUE(host.capture.Errors().empty()) << c.what;
  }
}

TEST_F(LuaHostTest, ManagersCrossAsObjects) {
  LuaManager& lua = Started();
  EXPECT_EQ(Eval("rawequal(Tessel.LuaHelper.GetGameManager(), nil)"), true);
  lua.lua->DoString("function Get(m) return m end");
  const engine::Value::List args{&lua, &lua};
  const auto results = lua.CallFunction("Get", args);
  ASSERT_EQ(results->size(), 1u);
  EXPECT_EQ(results->at(0), engine::Value(&lua));
  lua.lua->DoString("function Same(a, b) return rawequal(a, b), tostring(a), a:LuaGC() end");
  EXPECT_EQ(lua.CallFunction("Same", args)->at(1), "Tessel.LuaManager");
  EXPECT_EQ(lua.CallFunction("Same", args)->at(0), true);
  engine::SceneObject& other = world.CreateObject("Other");
  LuaManager* second = other.AddComponent<LuaManager>();
  const engine::Value::List pair{&lua, second};
  lua.lua->DoString("function Eq(a, b) kept = b return a == b end");
  EXPECT_EQ(lua.CallFunction("Eq", pair)->at(0), false);
  world.DestroyImmediate(other);
  lua.lua->DoString("function UseKept() return pcall(function() kept:LuaGC() end) end");
  const auto failed = lua.CallFunction("UseKept", {});
  EXPECT_EQ(failed->at(0), false);
  EXPECT_THAT(failed->at(1).ToString(), HasSubstr("Tessel.LuaManager object is destroyed"));
  engine::SceneObject* owner = world.Find("GameManager");
  world.CreateObject("Kid", owner);
  lua.lua->DoString(
      "function Kids(o) return Tessel.Util.Child(o, 'Kid').name, Tessel.Util.Child(o.transform, "
      "'Kid').name, "
      "Tessel.Util.Child(o, 'None'), rawequal(o.transform.gameObject, o), tostring(o) end");
  const engine::Value::List objectArg{owner};
  EXPECT_EQ(lua.CallFunction("Kids", objectArg),
            (engine::Value::List{"Kid", "Kid", {}, true, "Tessel.SceneObject"}));
}

TEST_F(LuaHostTest, LuaHelperFindsEachManagerByItsName) {
  LuaManager& lua = Started();
  struct Case {
    const char* getter;
    const char* name;
  };
  const Case cases[] = {{"GetGameManager", ManagerName::Game},
                        {"GetPanelManager", ManagerName::Panel},
                        {"GetResManager", ManagerName::Resource},
                        {"GetNetManager", ManagerName::Network},
                        {"GetSoundManager", ManagerName::Sound}};
  auto got = [&](const std::string& getter) {
    lua.lua->DoString(std::string("function Got() return Tessel.LuaHelper.") + getter + "() end");
    return lua.CallFunction("Got", {})->at(0);
  };
  for (const Case& c : cases)
    EXPECT_EQ(got(c.getter), engine::Value()) << c.getter << " before " << c.name;
  for (const Case& c : cases) {
    engine::Object* manager = Facade::AddManager<host::Manager>(c.name);
    ASSERT_TRUE(manager) << c.name;
    EXPECT_EQ(got(c.getter), engine::Value(manager)) << c.getter;
  }
}

TEST_F(LuaHostTest, LuaHelperHandsDataToScriptFunctions) {
  LuaManager& lua = Started();
  lua.lua->DoString(
      "function Json() Tessel.LuaHelper.OnJsonCallFunc('abc', function(d) got = d "
      "Tessel.Util.Log('json ran') end) end "
      "function Bytes() Tessel.LuaHelper.OnCallLuaFunc('\\0\\1\\2', function(d) size = #d "
      "Tessel.Util.Log('bytes ran') end) end "
      "function NoBytes() return pcall(Tessel.LuaHelper.OnCallLuaFunc, nil, function() called = "
      "true end) end "
      "function NoJson() return pcall(Tessel.LuaHelper.OnJsonCallFunc, nil, function() jcalled = "
      "true end) end");
  capture.Clear();
  lua.CallFunction("Json", {});
  lua.CallFunction("Bytes", {});
  std::vector<std::string> texts;
  for (const auto& line : capture.lines()) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"OnJsonCallback data:>>abc lenght:>>3", "json ran",
                                             "bytes ran", "OnCallLuaFunc length:>>3"}));
  EXPECT_EQ(Eval("got"), "abc");
  EXPECT_EQ(Eval("size"), 3.0);
  EXPECT_EQ(lua.CallFunction("NoBytes", {})->at(0), false);
  EXPECT_EQ(Eval("called"), true);
  EXPECT_EQ(lua.CallFunction("NoJson", {})->at(0), false);
  EXPECT_EQ(Eval("jcalled"), engine::Value());
  EXPECT_EQ(LuaHelper::Utf16Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 5u);
}

}  // namespace
}  // namespace host
