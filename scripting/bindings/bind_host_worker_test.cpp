// Scripts reach the worker's solve and the resource packages.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/resources/resource_manager.h"
#include "host/startup/game_manager.h"
#include "host/util/paths.h"
#include "host/worker/thread_manager.h"
#include "scripting/bindings/bindings.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/package_fixture.h"
#include "testing/solve_scripts.h"
#include "testing/temp_dir.h"

namespace scripting {
namespace {

using host::Facade;
using host::ManagerName;

class HostScripts : public testing::Test {
 protected:
  HostScripts() {
    world_.CreateObject(ManagerName::Game);
    lua_ = Facade::AddManager<host::LuaManager>(ManagerName::Lua);
    lua_->lua->DoString(testkit::kSolveScripts);
  }

  engine::Value Call(const std::string& name, engine::Value::List args = {}) {
    const auto results = lua_->CallFunction(name, args);
    return results && !results->empty() ? results->front() : engine::Value();
  }
  bool FramesUntil(const std::function<bool()>& done) {
    return frames_.StepUntil(done, std::chrono::seconds(20), std::chrono::microseconds(200));
  }

  const std::string data_ = "/data/";  // in the runtime's in-memory files
  testkit::HostRuntime host_{{.paths = host::PathSettings{data_, data_, data_},
                              .binders = {BindHost},
                              .memoryFiles = true}};
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  testkit::FrameDriver frames_{world_};
  host::LuaManager* lua_ = nullptr;
};

TEST_F(HostScripts, SolutionsArriveOnALaterFrameAlsoForBadInput) {
  host::ThreadManager* threads = Facade::AddManager<host::ThreadManager>(ManagerName::Thread);
  threads->SetSolve([](std::string_view facelets, std::stop_token) {
    return facelets.size() == 54 ? std::vector<char>{'R', 'r'} : std::vector<char>{};
  });
  Facade::AddManager<host::GameManager>(ManagerName::Game);
  struct Row {
    const char* call;
    const char* moves;
  };
  const Row rows[] = {
      {"Solve(string.rep('U', 54))", "Rr"},
      {"Solve(string.rep('U', 53))", ""},
      {"Solve(nil)", ""},
      {"Solve(7)", ""},
  };
  for (const Row& row : rows) lua_->lua->DoString(row.call);
  EXPECT_EQ(Call("Count"), engine::Value(0.0));  // never inside the call
  ASSERT_TRUE(FramesUntil([&] { return Call("Count") == engine::Value(4.0); }));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Call("Solution", {i + 1}).ToString(), rows[i].moves) << rows[i].call;
  lua_->lua->DoString("function Name() return tostring(Tessel.ThreadManager) end");
  EXPECT_EQ(Call("Name").ToString(), "Tessel.ThreadManager");
}

TEST_F(HostScripts, ResourceMembers) {
  testkit::PackInto(
      {.files = {{"packages/atlas/a.png", testkit::PngHeader(4, 2)},
                 {"packages/atlas/c.png", testkit::PngHeader(8, 8)},
                 {"packages/ui/PromptPanel.prefab.json", R"({"name":"PromptPanel"})"}}},
      data_, host_.memory());
  Facade::AddManager<host::ResourceManager>(ManagerName::Resource);
  lua_->lua->DoString(R"(
    res = Tessel.LuaHelper.GetResManager()
    res:Initialize("StreamingAssets", function() ready = true end)
  )");
  lua_->lua->DoString("function Ready() return ready == true end");
  ASSERT_TRUE(FramesUntil([&] { return Call("Ready") == engine::Value(true); }));
  lua_->lua->DoString(R"(
    res:LoadSprite("atlas", {"a", "b", "c"}, function(assets)
      got = assets.Count .. ":" .. assets[0].name .. "," .. tostring(assets[1]) .. "," .. assets[2].width
    end)
    function Got() return got end
    sync = res:SyncLoadPrefab("ui", "PromptPanel").name
    missing = res:SyncLoadSprite("ui", "PromptPanel")
    function Sync() return sync .. "," .. tostring(missing) end
  )");
  ASSERT_TRUE(FramesUntil([&] { return !Call("Got").IsNil(); }));
  EXPECT_EQ(Call("Got").ToString(), "3:a.png,nil,8");
  EXPECT_EQ(Call("Sync").ToString(), "PromptPanel.prefab.json,nil");
  lua_->lua->DoString("res:UnloadAssetBundle('atlas') res:UnloadAssetBundle('atlas', true)");
  for (const char* refused :
       {"res:LoadPrefab('../x', 'a', function() end)", "res:SyncLoadAssetBundle('../x')",
        "res:UnloadAssetBundle('nowhere')"}) {
    EXPECT_THROW(lua_->lua->DoString(refused), LuaError) << refused;
  }
}

}  // namespace
}  // namespace scripting
