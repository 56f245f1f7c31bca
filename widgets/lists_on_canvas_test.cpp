// The list and the pager on the engine's scroll view, driven by the pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/graphic.h"
#include "testing/log_capture.h"
#include "testing/scroll_rig.h"
#include "widgets/scroll_page.h"
#include "widgets/scroll_view_surface.h"
#include "widgets/ui_warp_content.h"

namespace widgets {
namespace {

using ::testing::ElementsAre;

// Presses at `from` and moves in 10-pixel steps to `to`, then releases.
void Drag(engine::ui::PointerDriver& pointer, float from, float to, float y = 500) {
  pointer.Down({from, y});
  for (float x = from; x != to;) {
    x += to < x ? -10 : 10;
    pointer.Move({x, y});
  }
  pointer.Up({to, y});
}

TEST(ListOnCanvas, ADragOnAnItemScrollsItsListAndRecycles) {
  engine::World world;
  // A 400 x 200 view at the middle of a 1000 x 1000 screen: x 300..700.
  testkit::ScrollRig rig(world, {400, 200}, {0, 200});
  rig.view.vertical = false;
  engine::SceneObject& item = world.CreateObject("ItemTemplate");
  auto* cell = item.AddComponent<engine::ui::RectNode>();  // at the content's top-left
  cell->SetAnchorMin({0, 1});
  cell->SetAnchorMax({0, 1});
  cell->SetPivot({0, 1});
  cell->SetSizeDelta({200, 200});
  item.AddComponent<engine::ui::Image>();  // catches the pointer
  auto* list = rig.view.sceneObject().AddComponent<UIWarpContent>();
  list->scrollRect = SurfaceOf(rig.view);
  list->content = ContentOf(rig.content);
  list->goItemPrefab = &item;
  std::vector<int> fills;
  list->onInitializeItem = [&](engine::SceneObject&, int index) { fills.push_back(index); };
  list->Init(100);
  EXPECT_EQ(rig.content.sizeDelta().x, 20000);
  world.RunFrame(0.1);
  ASSERT_EQ(rig.pointer.Raycast({350, 500})->name(), "ScrollItem0");

  fills.clear();
  Drag(rig.pointer, 650, 400);  // the content travels 240 pixels left
  EXPECT_NEAR(rig.content.anchoredPosition().x, -240, 1e-3);
  world.RunFrame(0.1);  // the late step reports the move
  EXPECT_EQ(list->ScrollIndex(), 1);
  EXPECT_EQ(fills, std::vector<int>{5});
}

TEST(ListOnCanvas, PositionsSetInLocalSpaceKeepTheRectanglesInStep) {
  engine::World world;
  testkit::ScrollRig rig(world, {400, 200}, {400, 0});
  engine::SceneObject& item = world.CreateObject("ItemTemplate");
  item.AddComponent<engine::ui::RectNode>();
  auto* list = rig.view.sceneObject().AddComponent<UIWarpContent>();
  list->arrangement = UIWarpContent::Arrangement::Vertical;
  list->scrollRect = SurfaceOf(rig.view);
  list->content = ContentOf(rig.content);
  list->goItemPrefab = &item;
  list->Init(100);
  const engine::Vector3 local = rig.content.transform().localPosition();
  const engine::Vector2 anchored = rig.content.anchoredPosition();
  list->fixedScrollPosition({0, 10, 0}, 3);
  EXPECT_EQ(rig.content.transform().localPosition().y, 610);
  EXPECT_EQ(rig.content.anchoredPosition().y - anchored.y, 610 - local.y);
  // A layout pass now keeps the content where the list put it, and the items
  // where their cells are.
  rig.content.ApplyLayout();
  EXPECT_EQ(rig.content.transform().localPosition().y, 610);
  UIWarpContentItem* first = list->findCurrentIndexItem(3);
  ASSERT_NE(first, nullptr);
  first->sceneObject().GetComponent<engine::ui::RectNode>()->ApplyLayout();
  EXPECT_EQ(first->transform().localPosition(), list->getLocalPositionByIndex(3));
}

TEST(PagerOnCanvas, ADriverDragReachesTheViewAndThePagerAndTurnsThePage) {
  engine::World world;
  testkit::ScrollRig rig(world, {1000, 500}, {3000, 500});
  for (int i = 0; i < 3; ++i) world.CreateObject("Page", &rig.content.sceneObject());
  auto* pager = rig.view.sceneObject().AddComponent<ScrollPage>();
  std::vector<std::pair<int, int>> reports;
  pager->OnPageChanged = [&](int count, int index) { reports.emplace_back(count, index); };
  world.RunFrames(3, 0.1);
  EXPECT_EQ(pager->rect->normalizedPosition().x, 0);

  testkit::LogCapture log(world.log());
  Drag(rig.pointer, 600, 300);
  EXPECT_FALSE(rig.view.isDragging());
  EXPECT_THAT(reports, ElementsAre(std::pair{3, 1}));
  EXPECT_THAT(log.Infos(), ElementsAre("begin posX:590", "end posX:300", ">>>>>>>> index=0"));
  EXPECT_EQ(pager->targethorizontal, 0.5f);
  world.RunFrames(30, 0.1);
  EXPECT_NEAR(rig.view.horizontalNormalizedPosition(), 0.5f, 1e-3);
}

}  // namespace
}  // namespace widgets
