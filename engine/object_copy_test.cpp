#include "engine/object_copy.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {
namespace {

// Not one of the engine's types: a copy leaves it out.
class Marker : public Component {};

TEST(CopyObject, CopiesTheTreeWithTheEngineComponentsAndKeepsLocalPlacement) {
  World world;
  SceneObject& content = world.CreateObject("Content");
  content.transform().SetLocalPosition({500, 0, 0});
  SceneObject& item = world.CreateObject("Item");
  item.SetTag("Row");
  item.SetLayer(5);
  item.transform().SetLocalPosition({1, 2, 3});
  item.transform().SetLocalScale({2, 2, 2});
  item.AddComponent<ui::RectNode>()->SetOffsetMax({-3, -4});
  item.AddComponent<Marker>();
  SceneObject& label = world.CreateObject("Label", &item);
  label.SetActive(false);
  label.AddComponent<ui::Text>()->SetText("row");

  SceneObject& copy = CopyObject(item, &content.transform());

  EXPECT_NE(&copy, &item);
  EXPECT_EQ(copy.name(), "Item");
  EXPECT_EQ(copy.tag(), "Row");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.parent(), &content);
  EXPECT_EQ(copy.transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy.transform().localScale(), (Vector3{2, 2, 2}));
  ASSERT_NE(copy.GetComponent<ui::RectNode>(), nullptr);
  EXPECT_EQ(copy.GetComponent<ui::RectNode>()->offsetMax(), (Vector2{-3, -4}));
  EXPECT_EQ(copy.GetComponent<Marker>(), nullptr);
  ASSERT_EQ(copy.transform().childCount(), 1);
  SceneObject& copiedLabel = copy.transform().GetChild(0)->sceneObject();
  EXPECT_NE(&copiedLabel, &label);
  EXPECT_FALSE(copiedLabel.activeSelf());
  ASSERT_NE(copiedLabel.GetComponent<ui::Text>(), nullptr);
  EXPECT_EQ(copiedLabel.GetComponent<ui::Text>()->text(), "row");
  // The original is untouched.
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_EQ(item.transform().childCount(), 1);
}

TEST(CopyObject, UnderAParentInsideTheOriginalCopiesTheOriginalTreeOnce) {
  World world;
  SceneObject& root = world.CreateObject("Root");
  SceneObject& inner = world.CreateObject("Inner", &root);
  SceneObject& copy = CopyObject(root, &inner.transform());
  EXPECT_EQ(copy.parent(), &inner);
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copy.transform().GetChild(0)->childCount(), 0);
}

}  // namespace
}  // namespace engine
