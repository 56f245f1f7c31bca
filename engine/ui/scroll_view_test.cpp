#include "engine/ui/scroll_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "testing/scroll_rig.h"

namespace engine::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// A 400 x 300 view at the middle of a 1000 x 1000 screen (x 300..700)
// over a content 1000 wide and 900 tall.
struct ScrollViewTest : ::testing::Test {
  ScrollViewTest() {
    rig.view.onValueChanged().AddListener(
        [this](Vector2 position) { changes.push_back(position); });
    world.RunFrame(0.1);
  }
  float X() const { return rig.content.anchoredPosition().x; }
  // Presses at `from`, moves in 10-pixel steps to `to`: the drag begins at
  // the first step, so the content travels 10 pixels less than the pointer.
  void DragAlong(float from, float to) {
    rig.pointer.Down({from, 500});
    for (float x = from; x != to;) {
      x += to < x ? -10 : 10;
      rig.pointer.Move({x, 500});
    }
  }

  World world;
  testkit::ScrollRig rig{world, {400, 300}, {1000, 900}};
  std::vector<Vector2> changes;
};

TEST_F(ScrollViewTest, NormalisedPositionsRoundTripAndMoveTheAnchoredPosition) {
  EXPECT_EQ(rig.view.normalizedPosition(), (Vector2{0, 1}));  // at the top-left
  for (float value : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    rig.view.SetNormalizedPosition({value, value});
    EXPECT_NEAR(rig.view.horizontalNormalizedPosition(), value, 1e-5);
    EXPECT_NEAR(rig.view.verticalNormalizedPosition(), value, 1e-5);
  }
  rig.view.SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(X(), -300, 1e-3);
  rig.view.SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(rig.content.anchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollViewTest, AnAxisNoLargerThanTheViewReadsZeroAndIgnoresSets) {
  rig.content.SetSizeDelta({400, 100});
  world.RunFrame(0.1);
  rig.view.SetNormalizedPosition({0.7f, 0.7f});
  EXPECT_EQ(rig.view.normalizedPosition(), (Vector2{0, 0}));
  EXPECT_EQ(rig.content.anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(ScrollViewTest, ValueChangedFiresOnceInAFrameThatMovedTheContent) {
  EXPECT_THAT(changes, IsEmpty());
  rig.view.SetHorizontalNormalizedPosition(0.5f);
  rig.view.SetHorizontalNormalizedPosition(0.25f);
  world.RunFrame(0.1);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].x, 0.25f, 1e-5);
  world.RunFrame(0.1);
  EXPECT_EQ(changes.size(), 1u);  // a still frame
}

TEST_F(ScrollViewTest, ADriverDragScrollsByThePointersTravel) {
  DragAlong(610, 310);
  EXPECT_TRUE(rig.view.isDragging());
  EXPECT_NEAR(X(), -290, 1e-3);
  rig.pointer.Up({310, 500});
  world.RunFrame(0.1);
  EXPECT_FALSE(rig.view.isDragging());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].x, 290 / 600.0f, 1e-5);
}

TEST_F(ScrollViewTest, ClampedStopsAtTheEndAndElasticSpringsBackAfterTheRelease) {
  rig.view.movement = ScrollView::Movement::Clamped;
  DragAlong(650, 0);
  EXPECT_NEAR(X(), -600, 1e-3);
  rig.pointer.Up({0, 500});

  rig.view.movement = ScrollView::Movement::Elastic;
  DragAlong(650, 540);
  EXPECT_NEAR(X(), -700, 1e-3);  // beyond the end while dragged
  world.RunFrame(0.05);
  EXPECT_NEAR(X(), -700, 1e-3);
  rig.pointer.Up({550, 500});
  world.RunFrames(10, 0.05);
  EXPECT_NEAR(X(), -600, 1e-3);
}

TEST_F(ScrollViewTest, AThrowingListenerLogsAndTheOthersStillHear) {
  rig.view.onValueChanged().AddListener([](Vector2) { throw std::runtime_error("bad"); });
  int heard = 0;
  rig.view.onValueChanged().AddListener([&](Vector2) { ++heard; });
  rig.view.SetHorizontalNormalizedPosition(1);
  world.RunFrame(0.1);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine::ui
