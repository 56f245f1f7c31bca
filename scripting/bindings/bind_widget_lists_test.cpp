#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/script_eval_test_support.h"
#include "scripting/state.h"
#include "scripting/values.h"
#include "testing/log_capture.h"
#include "testing/scroll_rig.h"
#include "widgets/event_trigger_listener.h"
#include "widgets/scroll_page.h"
#include "widgets/ui_warp_content.h"

namespace scripting {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A list on a 400 x 200 view over a 200-high content, its item template an
// image with a text, handed to the script as globals.
class BindWidgetListsTest : public ::testing::Test {
 protected:
  BindWidgetListsTest() {
    BindHost(state);
    BindHostServices(state);
    BindWidgetLists(state);
    engine::SceneObject& item = world.CreateObject("ItemTemplate");
    item.AddComponent<engine::ui::Image>();
    world.CreateObject("Label", &item).AddComponent<engine::ui::Text>();
    list = rig.view.sceneObject().AddComponent<widgets::UIWarpContent>();
    state.Evaluate("function(l, v, c, t) list = l; view = v; content = c; template = t end")
        .Call([&](Stack& s) {
          PushEngineObject(s, list);
          PushEngineObject(s, &rig.view);
          PushEngineObject(s, &rig.content);
          PushEngineObject(s, &item);
        });
    Run(R"lua(
      list.scrollRect = view
      list.content = content
      list.goItemPrefab = template
    )lua");
    world.RunFrame(0.1);
  }

  std::string Eval(const std::string& expression) { return testsupport::Eval(state, expression); }
  std::string Error(const std::string& code) { return testsupport::PCallError(state, code); }
  void Run(const std::string& code) { state.DoString(code); }

  engine::World world;
  testkit::ScrollRig rig{world, {400, 200}, {0, 200}};
  testkit::LogCapture log{world.log()};
  State state;
  widgets::UIWarpContent* list = nullptr;
};

TEST_F(BindWidgetListsTest, AScriptFillsTheListAndBindsItemsByIndex) {
  Run(R"lua(
    list.cellWidth = 100
    list.cellHeight = 200
    list.viewCount = 5
    seen, objects = {}, {}
    list.onInitializeItem = Tessel.UIWarpContent.OnInitializeItem(function(obj, index)
      seen[#seen + 1] = index
      objects[index] = obj
    end)
    list:Init(100)
  )lua");
  EXPECT_EQ(Eval("table.concat(seen, ',')"), "0,1,2,3,4");
  EXPECT_EQ(Eval("objects[2].name"), "ScrollItem2");
  EXPECT_EQ(Eval("tostring(list.scrollRect == view) .. tostring(list.content == content)"),
            "truetrue");
  EXPECT_EQ(Eval("list.onInitializeItem"), "Tessel.UIWarpContent.InitializeItemCallback");
  EXPECT_THAT(Error("list.ScrollIndex = 3"), ::testing::Not(::testing::Eq("no error")));
  EXPECT_EQ(Eval("list.ScrollIndex"), "0");
  Run(R"lua(
    local item = objects[2]:GetComponent(Tessel.UIWarpContentItem)
    item.Index = 7
    rebound = rawequal(objects[7], objects[2])
  )lua");
  EXPECT_EQ(Eval("seen[#seen]"), "7");
  EXPECT_EQ(Eval("rebound"), "true");
  EXPECT_EQ(Eval("objects[7].name"), "ScrollItem7");
  EXPECT_EQ(Eval("list:findCurrentIndexItem(50)"), "nil");
  EXPECT_EQ(Eval("list:getLocalPositionByIndex(3).x"), "300");
  EXPECT_EQ(Eval("list.Count"), "100");
  EXPECT_THAT(Error("list.arrangement = 2"), HasSubstr("0 or 1 expected"));
}

TEST_F(BindWidgetListsTest, ARaisingFillLogsOneErrorAndTheWindowIsComplete) {
  Run(R"lua(
    list.onInitializeItem = function(obj, index)
      if index == 2 then error('no row two') end
    end
    list:Init(100)
  )lua");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("no row two"));
  EXPECT_EQ(list->listItem.size(), 5u);
}

TEST_F(BindWidgetListsTest, AfterCloseScrollingPlacesItemsAndCallsNothing) {
  Run(R"lua(
    calls = 0
    list.onInitializeItem = Tessel.UIWarpContent.OnInitializeItem(function() calls = calls + 1 end)
    list:Init(100)
  )lua");
  state.Close();
  rig.view.SetHorizontalNormalizedPosition(0.5f);
  world.RunFrame(0.1);
  EXPECT_GT(list->ScrollIndex(), 0);
  for (const auto& item : list->listItem) {
    EXPECT_EQ(item->transform().localPosition(), list->getLocalPositionByIndex(item->Index()));
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(BindWidgetListsTest, OffsetsCrossAsVectors) {
  Run(R"lua(
    list.arrangement = 1
    list:Init(100)
  )lua");
  rig.content.transform().SetLocalPosition({0, 530, 0});
  Run(R"lua(
    offset = list:offsetScrollPosition()
    list:fixedScrollPosition(Tessel.Vector3.New(offset.x, offset.y, offset.z), 2)
  )lua");
  EXPECT_EQ(Eval("offset.y"), "130");
  EXPECT_EQ(Eval("list:getScrollPosition().y"), "530");
  EXPECT_EQ(Eval("list.ScrollIndex"), "2");
  EXPECT_THAT(Error("list:fixedScrollPosition(3, 2)"), HasSubstr("Vector3"));
}

TEST_F(BindWidgetListsTest, PagesReportToTheScript) {
  for (int i = 0; i < 3; ++i) world.CreateObject("Page", &rig.content.sceneObject());
  auto* page = rig.view.sceneObject().AddComponent<widgets::ScrollPage>();
  state.Evaluate("function(p) pager = p end").Call([&](Stack& s) { PushEngineObject(s, page); });
  Run(R"lua(
    pager.OnPageChanged = function(count, index) report = count .. '/' .. index end
    pager.smooting = 8
  )lua");
  world.RunFrame(0.1);
  Run(R"lua(
    pager:OnBeginDrag(Tessel.PointerEvent.New(600, 0))
    pager:OnEndDrag(Tessel.PointerEvent.New(300, 0))
  )lua");
  EXPECT_EQ(Eval("report"), "3/1");
  EXPECT_EQ(Eval("pager:GetPage()"), "1");
  EXPECT_EQ(Eval("pager.smooting"), "8");
  EXPECT_EQ(Eval("Tessel.PointerEvent.New(3, 4).position.y"), "4");
  EXPECT_EQ(Eval("type(pager.OnPageChanged)"), "function");
}

TEST_F(BindWidgetListsTest, EachPointerHandlerCallsOnlyItsOwnFieldWithTheListenersObject) {
  const char* const pairs[][2] = {
      {"onClick", "OnPointerClick"},
      {"onDown", "OnPointerDown"},
      {"onEnter", "OnPointerEnter"},
      {"onExit", "OnPointerExit"},
      {"onUp", "OnPointerUp"},
      {"onDrag", "OnDrag"},
      {"onDrop", "OnDrop"},
      {"onScroll", "OnScroll"},
      {"onUpdateSelected", "OnUpdateSelected"},
      {"onSelect", "OnSelect"},
      {"onDeselect", "OnDeselect"},
      {"onMove", "OnMove"},
  };
  std::string all = "handlers = {";
  for (const auto& pair : pairs) all += "'" + std::string(pair[1]) + "',";
  Run(all + "}");
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    engine::SceneObject& object = world.CreateObject(std::string("Target") + pair[0]);
    state.Evaluate("function(o) obj = o end").Call([&](Stack& s) { PushEngineObject(s, &object); });
    Run(std::string(R"lua(
      calls = {}
      listener = Tessel.EventTriggerListener.Get(obj)
      listener.)lua") +
        pair[0] + R"lua( = Tessel.EventTriggerListener.VoidDelegate(function(o)
        calls[#calls + 1] = rawequal(o, obj)
      end)
      local event = Tessel.PointerEvent.New(1, 2)
      for _, name in ipairs(handlers) do listener[name](listener, event) end
      same = rawequal(Tessel.EventTriggerListener.Get(obj), listener)
    )lua");
    EXPECT_EQ(Eval("#calls"), "1");
    EXPECT_EQ(Eval("calls[1]"), "true");
    EXPECT_EQ(Eval("same"), "true");
  }
}

TEST_F(BindWidgetListsTest, ADriverClickCallsOnlyOnDownOnce) {
  engine::SceneObject& button = world.CreateObject("Button", &rig.canvas.sceneObject());
  button.AddComponent<engine::ui::Image>();  // stretches over the canvas
  state.Evaluate("function(o) obj = o end").Call([&](Stack& s) { PushEngineObject(s, &button); });
  Run(R"lua(
    downs = 0
    Tessel.EventTriggerListener.Get(obj).onDown = function() downs = downs + 1 end
  )lua");
  world.RunFrame(0.1);
  rig.pointer.Click({50, 50});
  EXPECT_EQ(Eval("downs"), "1");
  EXPECT_EQ(Eval("Tessel.EventTriggerListener.Get(obj).onClick"), "nil");
}

}  // namespace
}  // namespace scripting
