#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_node.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/panels/lua_behaviour.h"
#include "host/panels/lua_component.h"
#include "host/panels/panel_manager.h"
#include "host/resources/resource_manager.h"
#include "host/util/paths.h"
#include "scripting/bindings/bindings.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/package_fixture.h"
#include "testing/temp_dir.h"

namespace host {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Panel modules that trace their life into the global `trace`, and two
// script classes for LuaComponent.
constexpr const char* kMain = R"(
trace = {}
local function note(text) trace[#trace + 1] = text end
function Trace() return table.concat(trace, ",") end
function Clear() trace = {} end
for _, name in ipairs({"PromptPanel", "AboutPanelPanel", "AboutPanel"}) do
  _G[name] = {
    Awake = function(go) note("Awake:" .. go.name) end,
    Start = function(...) note("Start:" .. select('#', ...)) end,
    OnDestroy = function(...) note("OnDestroy:" .. select('#', ...)) end,
  }
end
function Main() end
)";

std::string Template(const std::string& name, const std::string& children) {
  return R"({"name": ")" + name + R"(", "layer": 3, "children": [)" + children + "]}";
}

constexpr const char* kOkButton = R"({"name": "OkButton", "components": [{"type": "Button"}]})";

testkit::PackageTree Fixture() {
  testkit::PackageTree tree;
  tree.files = {
      {"lua/Main.lua", kMain},
      {"packages/ui/prompt/PromptPanel.prefab.json", Template("PromptPanel", kOkButton)},
      {"packages/aboutpanel/AboutPanelPanel.prefab.json", Template("AboutPanelPanel", "")},
      {"packages/about/AboutPanel.prefab.json", Template("AboutPanel", "")},
      {"packages/broken/BrokenPanel.prefab.json", Template("BrokenPanel", "")},
      {"packages/plain/Note.txt", "no template here"},
  };
  return tree;
}

// The host's scene parts that panels need, the Lua, resource and panel
// managers, started and initialised.
class Panels : public ::testing::Test {
 protected:
  Panels() {
    testkit::PackInto(Fixture(), data_.path());
    world_.CreateObject(ManagerName::Game);
    engine::SceneObject& canvas = world_.CreateObject("Canvas");
    layerRoot_ = &world_.CreateObject("UILayerRoot", &canvas);
    layerRoot_->SetTag("UILayerRoot");
    lua_ = Facade::AddManager<LuaManager>(ManagerName::Lua);
    panels_ = Facade::AddManager<PanelManager>(ManagerName::Panel);
    resources_ = Facade::AddManager<ResourceManager>(ManagerName::Resource);
    lua_->InitStart();
    bool ready = false;
    resources_->Initialize("StreamingAssets", [&] { ready = true; });
    EXPECT_TRUE(Settle([&] { return ready; }));
    log_.Clear();
  }

  // Runs script code; an error fails the test.
  void Run(const std::string& code) { lua_->lua->DoString(code); }
  // The message of the error the code raises, or "no error".
  std::string ErrorOf(const std::string& code) {
    try {
      Run(code);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }
  std::string Trace() { return lua_->CallFunction("Trace", {})->at(0).ToString(); }
  void ClearTrace() { lua_->CallFunction("Clear", {}); }
  std::string Eval(const std::string& expression) {
    Run("function __eval() return tostring(" + expression + ") end");
    return lua_->CallFunction("__eval", {})->at(0).ToString();
  }
  engine::SceneObject* Panel(const std::string& name) {
    engine::Transform* found = layerRoot_->transform().Find(name);
    return found ? &found->sceneObject() : nullptr;
  }
  int Count(const std::string& path) {
    AssetBundleInfo* info = resources_->GetLoadedAssetBundle(path);
    return info ? info->m_ReferencedCount : -1;  // -1: not loaded
  }
  // Package loads run on threads of their own.
  bool Settle(const std::function<bool()>& done) {
    return frames_.StepUntil(done, std::chrono::seconds(20));
  }

  // Opens Prompt from a script and runs frames until its function ran.
  void OpenPrompt() {
    Run(R"(Tessel.LuaHelper.GetPanelManager():CreatePanel("Prompt", function(go)
             trace[#trace + 1] = "f:" .. go.name
             prompt = go
           end))");
    ASSERT_TRUE(Settle([&] { return Panel("PromptPanel") != nullptr; }));
  }

  testkit::TempDir data_;
  testkit::HostRuntime host_{
      {.paths = PathSettings{data_.Slashed(), data_.Slashed(), data_.Slashed()},
       .binders = {scripting::BindHost, scripting::BindHostServices}}};
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  testkit::FrameDriver frames_{world_};
  engine::SceneObject* layerRoot_ = nullptr;
  LuaManager* lua_ = nullptr;
  PanelManager* panels_ = nullptr;
  ResourceManager* resources_ = nullptr;
};

TEST_F(Panels, APanelComesOnALaterFrameUnderTheLayerRootAndStartsTheFrameAfter) {
  Run(R"(Tessel.LuaHelper.GetPanelManager():CreatePanel("Prompt", function(go)
           trace[#trace + 1] = "f:" .. go.name
         end))");
  EXPECT_EQ(layerRoot_->transform().childCount(), 0);
  EXPECT_EQ(Trace(), "");
  ASSERT_TRUE(Settle([&] { return Panel("PromptPanel") != nullptr; }));
  engine::SceneObject& panel = *Panel("PromptPanel");
  EXPECT_EQ(layerRoot_->transform().childCount(), 1);
  EXPECT_EQ(panel.layer(), 0);  // the template's layer 3 is replaced
  EXPECT_EQ(panel.transform().localScale(), engine::Vector3::One());
  EXPECT_EQ(panel.transform().localPosition(), engine::Vector3::Zero());
  auto* rect = panel.GetComponent<engine::ui::RectNode>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->offsetMin(), engine::Vector2::Zero());
  EXPECT_EQ(rect->offsetMax(), engine::Vector2::Zero());
  EXPECT_EQ(Trace(), "Awake:PromptPanel,f:PromptPanel");
  EXPECT_EQ(Count("ui/prompt.quarn"), 1);
  EXPECT_THAT(log_.Warnings(), Contains("CreatePanel::>> Prompt PromptPanel (SceneObject)"));
  frames_.Step();
  EXPECT_EQ(Trace(), "Awake:PromptPanel,f:PromptPanel,Start:0");
}

TEST_F(Panels, ASecondRequestInTheSameFrameOrWhileItExistsMakesNothing) {
  Run(R"(local panels = Tessel.LuaHelper.GetPanelManager()
         panels:CreatePanel("Prompt", function() trace[#trace + 1] = "first" end)
         panels:CreatePanel("Prompt", function() trace[#trace + 1] = "second" end))");
  ASSERT_TRUE(Settle([&] { return Panel("PromptPanel") != nullptr; }));
  frames_.Step(5);
  Run(R"(Tessel.LuaHelper.GetPanelManager():CreatePanel("Prompt", function()
           trace[#trace + 1] = "third"
         end))");
  frames_.Step(5);
  EXPECT_EQ(layerRoot_->transform().childCount(), 1);
  EXPECT_EQ(Count("ui/prompt.quarn"), 1);
  EXPECT_EQ(Trace(), "Awake:PromptPanel,first,Start:0");
}

TEST_F(Panels, ClosingRunsTheDestructionStepsAndReleasesThePackage) {
  OpenPrompt();
  frames_.Step();
  ClearTrace();
  log_.Clear();
  const int unloads = world_.unloadRequests();
  Run(R"(Tessel.LuaHelper.GetPanelManager():ClosePanel("Nothing"))");
  Run(R"(Tessel.LuaHelper.GetPanelManager():ClosePanel("Prompt"))");
  EXPECT_NE(Panel("PromptPanel"), nullptr);  // destroyed at the end of the frame
  frames_.Step();
  EXPECT_EQ(Panel("PromptPanel"), nullptr);
  EXPECT_EQ(Trace(), "OnDestroy:0");
  EXPECT_THAT(log_.Infos(), Contains("~PromptPanel was destroy!"));
  EXPECT_THAT(log_.Infos(), Contains("ui/prompt.quarn has been unloaded successfully"));
  EXPECT_EQ(world_.unloadRequests(), unloads + 1);  // one ClearMemory, so one LuaGC
  EXPECT_EQ(Count("ui/prompt.quarn"), -1);
  EXPECT_THAT(log_.Errors(), IsEmpty());
}

TEST_F(Panels, ClosingAndReopeningInOneFrameMakesNothing) {
  OpenPrompt();
  // The close is deferred to the frame's end, so the old panel still
  // stands when the second request looks.
  panels_->ClosePanel("Prompt");
  panels_->CreatePanel("Prompt");
  frames_.Step();
  EXPECT_EQ(Count("ui/prompt.quarn"), -1);
  EXPECT_FALSE(frames_.StepUntil([&] { return Count("ui/prompt.quarn") == 1; },
                                 std::chrono::milliseconds(300)));
  EXPECT_EQ(Panel("PromptPanel"), nullptr);
}

TEST_F(Panels, APanelGivesBackThePackageItWasCountedUnder) {
  // CreatePanel("AboutPanel") counts aboutpanel.quarn, though the object's
  // name alone would say about.quarn.
  panels_->CreatePanel("AboutPanel");
  ASSERT_TRUE(Settle([&] { return Panel("AboutPanelPanel") != nullptr; }));
  EXPECT_EQ(Count("aboutpanel.quarn"), 1);
  panels_->ClosePanel("AboutPanel");
  frames_.Step();
  EXPECT_THAT(log_.Infos(), Contains("aboutpanel.quarn has been unloaded successfully"));

  // A LuaBehaviour made by hand goes by the name: about.quarn.
  bool loaded = false;
  resources_->LoadPrefab("about", {"AboutPanel"}, [&](const AssetList&) { loaded = true; });
  ASSERT_TRUE(Settle([&] { return loaded; }));
  engine::SceneObject& byHand = world_.CreateObject("AboutPanelPanel", layerRoot_);
  byHand.AddComponent<LuaBehaviour>();
  world_.Destroy(byHand);
  frames_.Step();
  EXPECT_THAT(log_.Infos(), Contains("about.quarn has been unloaded successfully"));
  EXPECT_EQ(LuaBehaviour::PackageOf("PPanelanel"), "panel.quarn");
  EXPECT_EQ(LuaBehaviour::PackageOf("PromptPanel"), "prompt.quarn");
}

TEST_F(Panels, FailedRequestsLeaveTheNameFreeForALaterLoad) {
  EXPECT_THAT(ErrorOf(R"(Tessel.LuaHelper.GetPanelManager():CreatePanel("Missing"))"),
              HasSubstr("no package missing.quarn"));
  // A package that fails its check is dropped: no panel, and the next
  // request loads again.
  std::ofstream(data_.path() / "broken.quarn", std::ios::binary | std::ios::trunc) << "damaged";
  const auto drops = [&] {
    int n = 0;
    for (const std::string& line : log_.Errors()) n += line == "OnLoadAsset--->>>broken.quarn";
    return n;
  };
  panels_->CreatePanel("Broken");
  ASSERT_TRUE(Settle([&] { return drops() == 1; }));
  EXPECT_EQ(Panel("BrokenPanel"), nullptr);
  panels_->CreatePanel("Broken");
  ASSERT_TRUE(Settle([&] { return drops() == 2; }));
  // A package without the template makes nothing, and frees the name too.
  panels_->CreatePanel("Plain");
  ASSERT_TRUE(Settle([&] { return Count("plain.quarn") == 1; }));
  panels_->CreatePanel("Plain");
  ASSERT_TRUE(Settle([&] { return Count("plain.quarn") == 2; }));
  EXPECT_EQ(layerRoot_->transform().childCount(), 0);
}

TEST_F(Panels, WithoutALayerRootBothCallsRaise) {
  layerRoot_->SetTag("Untagged");
  EXPECT_THAT(ErrorOf(R"(Tessel.LuaHelper.GetPanelManager():CreatePanel("Prompt"))"),
              HasSubstr("no object is tagged UILayerRoot"));
  EXPECT_THAT(ErrorOf(R"(Tessel.LuaHelper.GetPanelManager():ClosePanel("Prompt"))"),
              HasSubstr("no object is tagged UILayerRoot"));
}

TEST_F(Panels, APanelOutlivingItsManagersStillGoesQuietly) {
  OpenPrompt();
  // As the quit sequence does: the managers' object first, then the rest.
  world_.DestroyImmediate(*world_.Find(ManagerName::Game));
  world_.DestroyAll();
  EXPECT_THAT(log_.Infos(), Contains("~PromptPanel was destroy!"));
}

TEST_F(Panels, ClicksCallTheBoundFunctionUntilItIsRemoved) {
  OpenPrompt();
  Run(R"(behaviour = prompt:GetComponent(Tessel.LuaBehaviour)
         ok = Tessel.Util.Child(prompt, "OkButton")
         clicks = {}
         behaviour:AddClick(ok, function(o) clicks[#clicks + 1] = o.name end)
         Tessel.Runner.Click(ok))");
  EXPECT_EQ(Eval("table.concat(clicks, ',')"), "OkButton");

  // Another object of the same name cannot bind; clicking it calls nothing.
  engine::SceneObject& twin = world_.CreateObject("OkButton", Panel("PromptPanel"));
  twin.AddComponent<engine::ui::Button>();
  Run("function Keep(o) twin = o end");
  lua_->CallFunction("Keep", std::vector<engine::Value>{engine::Value(&twin)});
  EXPECT_THAT(ErrorOf("behaviour:AddClick(twin, function() clicks[#clicks + 1] = 'twin' end)"),
              HasSubstr("OkButton is already bound"));
  Run("Tessel.Runner.Click(twin)");
  EXPECT_EQ(Eval("#clicks"), "1");

  // After RemoveClick nothing is called, also once a new reference takes
  // the freed registry slot.
  Run(R"(behaviour:RemoveClick(ok)
         spare = function() clicks[#clicks + 1] = 'spare' end
         Tessel.Runner.Click(ok))");
  EXPECT_EQ(Eval("#clicks"), "1");

  // No button: a script error, and the name stays free.
  engine::SceneObject& bare = world_.CreateObject("Bare", Panel("PromptPanel"));
  lua_->CallFunction("Keep", std::vector<engine::Value>{engine::Value(&bare)});
  EXPECT_THAT(ErrorOf("Tessel.Runner.Click(twin)"), HasSubstr("no button"));
  EXPECT_THAT(ErrorOf("behaviour:AddClick(twin, function() end)"), HasSubstr("has no button"));
  bare.AddComponent<engine::ui::Button>();
  EXPECT_EQ(ErrorOf(R"(behaviour:AddClick(twin, function() clicks[#clicks + 1] = 'bare' end)
                       Tessel.Runner.Click(twin))"),
            "no error");
  EXPECT_EQ(Eval("clicks[#clicks]"), "bare");
  // Absent object or function: nothing.
  EXPECT_EQ(ErrorOf("behaviour:AddClick(nil, function() end) behaviour:AddClick(ok, nil)"),
            "no error");
}

TEST_F(Panels, ScriptComponentsGetAwakeInsideAddThenStartAndUpdate) {
  engine::SceneObject& thing = world_.CreateObject("Thing");
  Run(R"(function Keep(o) thing = o end
         log = {}
         Cls = {}
         Cls.__index = Cls
         function Cls.New(cls) return setmetatable({}, cls) end
         function Cls:Awake(go) log[#log + 1] = "Awake:" .. go.name end
         function Cls:Start(go) log[#log + 1] = "Start:" .. go.name end
         function Cls:Update(go) log[#log + 1] = "Update" end
         NoMeta = {New = function() return {} end})");
  lua_->CallFunction("Keep", std::vector<engine::Value>{engine::Value(&thing)});
  Run(R"(Tessel.LuaComponent.Add(thing, NoMeta)
         inst = Tessel.LuaComponent.Add(thing, Cls)
         log[#log + 1] = "returned")");
  EXPECT_EQ(Eval("table.concat(log, ',')"), "Awake:Thing,returned");
  frames_.Step();
  EXPECT_EQ(Eval("table.concat(log, ',')"), "Awake:Thing,returned,Start:Thing,Update");
  frames_.Step();
  EXPECT_EQ(Eval("table.concat(log, ',')"), "Awake:Thing,returned,Start:Thing,Update,Update");
  EXPECT_EQ(Eval("rawequal(Tessel.LuaComponent.Get(thing, Cls), inst)"), "true");
  EXPECT_EQ(Eval("Tessel.LuaComponent.Get(thing, {})"), "nil");
  // The first LuaComponent on the object is NoMeta's.
  EXPECT_EQ(Eval("rawequal(thing:GetComponent(Tessel.LuaComponent).table, inst)"), "false");

  // "New" giving nothing, two values or a number: nothing added.
  const std::size_t before = thing.GetComponents<LuaComponent>().size();
  EXPECT_EQ(Eval("Tessel.LuaComponent.Add(thing, {New = function() end})"), "nil");
  EXPECT_EQ(Eval("Tessel.LuaComponent.Add(thing, {New = function() return {}, {} end})"), "nil");
  EXPECT_EQ(Eval("Tessel.LuaComponent.Add(thing, {})"), "nil");
  EXPECT_THAT(ErrorOf("Tessel.LuaComponent.Add(thing, {New = function() return 5 end})"),
              HasSubstr("not a table"));
  EXPECT_EQ(thing.GetComponents<LuaComponent>().size(), before);
}

}  // namespace
}  // namespace host
