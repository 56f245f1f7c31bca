#include "engine/object_copy.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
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
  item.AddComponent<Marker>();
  SceneObject& label = world.CreateObject("Label", &item);
  label.SetActive(false);
  label.AddComponent<ui::RectNode>();
  auto* text = label.AddComponent<ui::Text>();
  text->SetText("row");
  text->SetFontSize(31);
  text->SetColor({0, 1, 0, 1});
  label.GetComponent<ui::RectNode>()->SetPivot({0, 1});
  label.GetComponent<ui::RectNode>()->SetSizeDelta({-3, -4});

  SceneObject& copy = CopyObject(item, &content.transform());

  EXPECT_NE(&copy, &item);
  EXPECT_EQ(copy.name(), "Item");
  EXPECT_EQ(copy.tag(), "Row");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.parent(), &content);
  EXPECT_EQ(copy.transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy.transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(copy.GetComponent<Marker>(), nullptr);
  ASSERT_EQ(copy.transform().childCount(), 1);
  SceneObject& copiedLabel = copy.transform().GetChild(0)->sceneObject();
  EXPECT_NE(&copiedLabel, &label);
  EXPECT_FALSE(copiedLabel.activeSelf());
  ASSERT_NE(copiedLabel.GetComponent<ui::Text>(), nullptr);
  EXPECT_EQ(copiedLabel.GetComponent<ui::Text>()->text(), "row");
  EXPECT_EQ(copiedLabel.GetComponent<ui::Text>()->fontSize(), 31);
  EXPECT_EQ(copiedLabel.GetComponent<ui::Text>()->color(), (ui::Color{0, 1, 0, 1}));
  EXPECT_EQ(copiedLabel.GetComponents<ui::RectNode>().size(), 1u);
  EXPECT_EQ(copiedLabel.GetComponent<ui::RectNode>()->pivot(), (Vector2{0, 1}));
  EXPECT_EQ(copiedLabel.GetComponent<ui::RectNode>()->sizeDelta(), (Vector2{-3, -4}));
  // The original is untouched.
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_EQ(item.transform().childCount(), 1);
}

TEST(CopyObject, ARectangleKeepsItsAnchoredPositionInTheNewParent) {
  World world;
  SceneObject& content = world.CreateObject("Content");
  content.AddComponent<ui::RectNode>()->SetSizeDelta({400, 300});  // a root: its own size
  SceneObject& item = world.CreateObject("Item");
  auto* node = item.AddComponent<ui::RectNode>();
  node->SetAnchorMin({0, 1});
  node->SetAnchorMax({0, 1});
  node->SetPivot({0, 1});
  node->SetSizeDelta({100, 50});
  node->SetAnchoredPosition({10, -20});

  SceneObject& copy = CopyObject(item, &content.transform());
  const ui::RectNode& copied = *copy.GetComponent<ui::RectNode>();
  EXPECT_EQ(copied.anchoredPosition(), (Vector2{10, -20}));
  EXPECT_EQ(copied.size(), (Vector2{100, 50}));
  // The content's top-left corner, (-200, 150) from its pivot, plus the offset.
  EXPECT_EQ(copy.transform().localPosition(), (Vector3{-190, 130, 0}));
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
