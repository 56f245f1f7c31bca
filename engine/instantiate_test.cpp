#include "engine/instantiate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

TEST(Instantiate, MakesTheTreeWithItsComponentsAndSkipsWhatItCannotMake) {
  World world;
  testkit::LogCapture capture(world.log());
  SceneObject& parent = world.CreateObject("UILayerRoot");
  const ObjectTemplate tree = ParseTemplate(R"({
    "name": "PromptPanel", "layer": 5,
    "components": [{"type": "RectNode", "offsetMin": [1, 2], "offsetMax": [-3, -4]},
                   {"type": "Sparkles"}],
    "children": [{"name": "OkButton", "tag": "Ok",
                  "components": [{"type": "Button"}, {"type": "Text", "text": "OK"}]},
                 {"name": "Label", "active": false,
                  "components": [{"type": "Text", "text": 5}]}]})",
                                            "unused");
  SceneObject& root = Instantiate(world, tree, &parent.transform());
  EXPECT_EQ(root.name(), "PromptPanel");
  EXPECT_EQ(root.parent(), &parent);
  EXPECT_EQ(root.layer(), 5);
  ASSERT_NE(root.GetComponent<ui::RectNode>(), nullptr);
  EXPECT_EQ(root.GetComponent<ui::RectNode>()->offsetMin(), (Vector2{1, 2}));
  EXPECT_EQ(root.GetComponent<ui::RectNode>()->offsetMax(), (Vector2{-3, -4}));
  ASSERT_EQ(root.transform().childCount(), 2);
  SceneObject& ok = root.transform().GetChild(0)->sceneObject();
  EXPECT_EQ(ok.tag(), "Ok");
  EXPECT_NE(ok.GetComponent<ui::Button>(), nullptr);
  EXPECT_EQ(ok.GetComponent<ui::Text>()->text(), "OK");
  SceneObject& label = root.transform().GetChild(1)->sceneObject();
  EXPECT_FALSE(label.activeSelf());
  EXPECT_EQ(label.GetComponent<ui::Text>(), nullptr);  // its text was no string
  EXPECT_THAT(capture.Warnings(), SizeIs(2));          // Sparkles and the bad text
  EXPECT_TRUE(capture.Errors().empty());
}

TEST(Instantiate, EveryTypeInTheTableCanBeMadeWithoutFields) {
  World world;
  testkit::LogCapture capture(world.log());
  for (const ComponentType& type : ComponentTypes()) {
    SceneObject& object = world.CreateObject(std::string(type.type));
    type.add(object, "{}");
    EXPECT_EQ(object.GetComponents<Component>().size(), 1u) << type.type;
  }
  EXPECT_TRUE(capture.lines().empty());
}

TEST(TransformPlacement, LocalPlacementStaysAcrossReParenting) {
  World world;
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b");
  a.transform().SetLocalPosition({5, 6, 7});
  SceneObject& child = world.CreateObject("child", &a);
  EXPECT_EQ(child.transform().localScale(), Vector3::One());
  child.transform().SetLocalPosition({1, 2, 3});
  child.transform().SetLocalRotation({0, 90, 0});
  child.transform().SetLocalScale({2, 2, 2});
  ASSERT_TRUE(child.transform().SetParent(&b.transform()));
  EXPECT_EQ(child.transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(child.transform().localRotation(), (Vector3{0, 90, 0}));
  EXPECT_EQ(child.transform().localScale(), (Vector3{2, 2, 2}));
}

TEST(ButtonClick, CallsListenersInOrderAndAThrowingOneDoesNotStopTheOthers) {
  World world;
  testkit::LogCapture capture(world.log());
  ui::Button& button = *world.CreateObject("OkButton").AddComponent<ui::Button>();
  std::vector<std::string> calls;
  ui::ClickEvent::ListenerId second = 0;
  button.onClick().AddListener([&] {
    calls.push_back("first");
    button.onClick().RemoveListener(second);  // removed before its turn: not called
  });
  second = button.onClick().AddListener([&] { calls.push_back("second"); });
  button.onClick().AddListener([&] {
    calls.push_back("throws");
    throw std::runtime_error("bad listener");
  });
  button.onClick().AddListener([&] { calls.push_back("last"); });
  button.Click();
  EXPECT_THAT(calls, ElementsAre("first", "throws", "last"));
  EXPECT_THAT(capture.Errors(), ElementsAre("OkButton (Button) onClick: bad listener"));
  EXPECT_FALSE(button.onClick().RemoveListener(second));
  button.onClick().RemoveAllListeners();
  calls.clear();
  button.Click();
  EXPECT_TRUE(calls.empty());
}

TEST(ButtonClick, AListenerMayDestroyItsButtonAtOnce) {
  World world;
  SceneObject& object = world.CreateObject("OkButton");
  ui::Button& button = *object.AddComponent<ui::Button>();
  int calls = 0;
  button.onClick().AddListener([&] { world.DestroyImmediate(object); });
  button.onClick().AddListener([&] { ++calls; });
  button.Click();
  EXPECT_EQ(calls, 1);  // listeners present at the start still run
  EXPECT_TRUE(world.RootObjects().empty());
}

}  // namespace
}  // namespace engine
