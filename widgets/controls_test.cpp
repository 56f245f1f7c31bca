#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.h"
#include "widgets/arc_slider.h"
#include "widgets/destroy.h"
#include "widgets/destroy_me.h"
#include "widgets/widget_support.h"

namespace widgets {
namespace {

// The frame at whose end the object went, or 0 when it is still there.
int FrameOfDeath(double dt, int maxFrames) {
  engine::World world;
  engine::SceneObject& object = world.CreateObject("Spark");
  object.AddComponent<destroyMe>();
  engine::Handle<engine::SceneObject> handle(object);
  for (int frame = 1; frame <= maxFrames; ++frame) {
    world.RunFrame(dt);
    if (!handle) return frame;
  }
  return 0;
}

TEST(destroyMe, GoesAtTheEndOfTheFirstFrameWithTheFullTimePassed) {
  EXPECT_EQ(FrameOfDeath(1, 20), 10);  // the start frame counts: timer reaches 10 in frame 10
  EXPECT_EQ(FrameOfDeath(0.25, 60), 40);
}

TEST(Destroy, SelfAndParentGoAtTheEndOfTheFrameAndARootHasNoParentToLose) {
  engine::World world;
  engine::SceneObject& panel = world.CreateObject("Panel");
  engine::SceneObject& close = world.CreateObject("Close", &panel);
  engine::SceneObject& other = world.CreateObject("Other");
  engine::Handle<engine::SceneObject> panelHandle(panel), otherHandle(other);
  close.AddComponent<Destroy>()->DestroyParent();
  other.AddComponent<Destroy>()->DestroyParent();  // a root: nothing
  EXPECT_TRUE(panelHandle);
  world.RunFrame(0.1);
  EXPECT_FALSE(panelHandle);
  EXPECT_TRUE(otherHandle);
  other.GetComponent<Destroy>()->DestroySelf();
  EXPECT_TRUE(otherHandle);
  world.RunFrame(0.1);
  EXPECT_FALSE(otherHandle);
}

class ArcSliderTest : public ::testing::Test {
 protected:
  ArcSliderTest() {
    handle.transform().SetLocalPosition({-86.603f, 50, 0});
    slider.handleButton = handle.AddComponent<Marker>();
    world.RunFrame(0.1);  // starts the slider
  }
  engine::Vector3 HandleAt() const { return handle.transform().localPosition(); }

  class Marker : public engine::Component {};
  engine::World world;
  engine::SceneObject& sliderObject = world.CreateObject("Arc");
  engine::SceneObject& handle = world.CreateObject("Handle", &sliderObject);
  ArcSlider& slider = *sliderObject.AddComponent<ArcSlider>();
};

MATCHER_P2(NearPoint, x, y, "") {
  return std::fabs(arg.x - x) < 1e-3f && std::fabs(arg.y - y) < 1e-3f;
}

TEST_F(ArcSliderTest, TheHandleMovesHalfWayTowardsThePointerEachStep) {
  EXPECT_NEAR(slider.circleRadius, 100, 1e-3);
  EXPECT_NEAR(slider.ignoreInTouchRadiusHandleOffset, 90, 1e-3);
  std::vector<std::string> shown;
  ASSERT_TRUE(slider.StepTowards({0, 100}));
  EXPECT_THAT(HandleAt(), NearPoint(-50, 86.603f));
  shown.push_back(FormatNumber(slider.value()));
  ASSERT_TRUE(slider.StepTowards({0, 100}));
  EXPECT_THAT(HandleAt(), NearPoint(-25.882f, 96.593f));
  shown.push_back(FormatNumber(slider.value()));
  slider.StepTowards({0, 100});
  shown.push_back(FormatNumber(slider.value()));
  EXPECT_EQ(shown, (std::vector<std::string>{"0.25", "0.375", "0.4375"}));
}

TEST_F(ArcSliderTest, BeyondTheArcThePointerPullsToTheNearerEnd) {
  for (int i = 0; i < 40; ++i) slider.StepTowards({100, 0});  // 180 degrees
  EXPECT_THAT(HandleAt(), NearPoint(86.603f, 50));
  EXPECT_NEAR(slider.value(), 1, 1e-5);
  for (int i = 0; i < 40; ++i) slider.StepTowards({-100, 10});  // 10 degrees
  EXPECT_NEAR(slider.value(), 0, 1e-5);
}

TEST_F(ArcSliderTest, PointsInsideTheIgnoreRadiusMoveNothing) {
  EXPECT_FALSE(slider.StepTowards({0, 90}));
  EXPECT_FALSE(slider.StepTowards({0, 0}));
  EXPECT_THAT(HandleAt(), NearPoint(-86.603f, 50));
  EXPECT_EQ(slider.tempAngle, 30);
}

TEST_F(ArcSliderTest, TheRKeyPutsTheHandleBackButKeepsTheAngle) {
  slider.StepTowards({0, 100});
  world.input().PressKey(engine::KeyCode::kR);
  world.RunFrame(0.1);
  EXPECT_THAT(HandleAt(), NearPoint(-86.603f, 50));
  EXPECT_EQ(slider.tempAngle, 60);
}

TEST_F(ArcSliderTest, EqualEndsGiveValueZero) {
  slider.firstAngle = slider.secondAngle = 90;
  slider.StepTowards({0, 100});
  EXPECT_EQ(slider.value(), 0);
}

}  // namespace
}  // namespace widgets
