#include "widgets/scroll_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "testing/list_fixture.h"
#include "testing/log_capture.h"

namespace widgets {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;
using Report = std::pair<int, int>;

engine::ui::PointerEventData At(float x, float y) { return {{x, y}}; }

// A scroll view with `pages` children under its content and a ScrollPage.
struct Pager {
  explicit Pager(int pageCount) {
    world.screen().SetSize(1000, 1920);
    for (int i = 0; i < pageCount; ++i) world.CreateObject("Page", &contentObject);
    page.rect = view;
    page.OnPageChanged = [this](int count, int index) { reports.emplace_back(count, index); };
  }
  void Start(double dt = 0.1) { world.RunFrame(dt); }

  engine::World world;
  engine::SceneObject& viewObject = world.CreateObject("PageView");
  engine::SceneObject& contentObject = world.CreateObject("Content", &viewObject);
  std::shared_ptr<testkit::StandInContent> content =
      std::make_shared<testkit::StandInContent>(contentObject);
  std::shared_ptr<testkit::StandInScrollView> view =
      std::make_shared<testkit::StandInScrollView>(viewObject, content);
  ScrollPage& page = *viewObject.AddComponent<ScrollPage>();
  std::vector<Report> reports;
};

TEST(ScrollPage, AQuarterScreenDragTurnsThePageAndAShortOneGlidesBack) {
  Pager p(3);
  p.Start();
  EXPECT_THAT(p.page.pages, ElementsAre(0.0f, 0.5f, 1.0f));
  testkit::LogCapture log(p.world.log());
  p.page.OnBeginDrag(At(600, 0));
  p.page.OnEndDrag(At(300, 0));
  EXPECT_EQ(p.page.GetPage(), 1);
  EXPECT_THAT(p.reports, ElementsAre(Report{3, 1}));
  EXPECT_EQ(p.page.targethorizontal, 0.5f);
  EXPECT_THAT(log.Infos(), ElementsAre("begin posX:600", "end posX:300", ">>>>>>>> index=0"));

  p.page.OnBeginDrag(At(600, 0));
  p.page.OnEndDrag(At(400, 0));  // 20 %: no page change
  p.page.OnEndDrag(At(0, 0));    // no drag in progress: nothing
  EXPECT_EQ(p.reports.size(), 1u);
  p.page.OnBeginDrag(At(100.5f, 0));
  p.page.OnEndDrag(At(900, 0));
  EXPECT_EQ(p.page.GetPage(), 0);
  EXPECT_EQ(p.page.targethorizontal, 0.0f);
  EXPECT_THAT(p.reports, ElementsAre(Report{3, 1}, Report{3, 0}));
  EXPECT_TRUE(log.Contains("begin posX:100.5"));
  EXPECT_TRUE(log.Contains("<<<<<<<< index=1"));
}

TEST(ScrollPage, GlidesTowardsTheTargetAndJumpsWhenTheFactorReachesOne) {
  Pager p(3);
  p.Start();
  p.page.OnNextPage();
  EXPECT_THAT(p.reports, ElementsAre(Report{3, 1}));
  std::vector<float> glide;
  for (int i = 0; i < 3; ++i) {
    p.world.RunFrame(0.1);
    glide.push_back(p.view->normalizedPosition().x);
  }
  EXPECT_THAT(glide, ElementsAre(FloatNear(0.2f, 1e-5f), FloatNear(0.32f, 1e-5f),
                                 FloatNear(0.392f, 1e-5f)));
  p.page.OnNextPage();
  p.world.RunFrame(0.5);
  EXPECT_EQ(p.view->normalizedPosition().x, 1.0f);
  p.page.OnNextPage();  // already on the last: re-aims only
  EXPECT_EQ(p.reports.size(), 2u);
}

TEST(ScrollPage, AnotherActiveChildRebuildsThePagesNextFrameKeepingIndexAndTarget) {
  Pager p(4);
  p.contentObject.transform().GetChild(3)->sceneObject().SetActive(false);
  p.Start();
  p.world.RunFrame(0.1);
  p.page.OnNextPage();
  p.contentObject.transform().GetChild(3)->sceneObject().SetActive(true);
  p.world.RunFrame(0.1);
  EXPECT_THAT(p.page.pages,
              ElementsAre(0.0f, FloatNear(1 / 3.0f, 1e-6f), FloatNear(2 / 3.0f, 1e-6f), 1.0f));
  EXPECT_EQ(p.page.GetPage(), 1);
  EXPECT_EQ(p.page.targethorizontal, 0.5f);
  // With no active child the pages stay.
  for (engine::Transform* child : p.contentObject.transform().children()) {
    child->sceneObject().SetActive(false);
  }
  p.world.RunFrame(0.1);
  EXPECT_EQ(p.page.pages.size(), 4u);
}

TEST(ScrollPage, APageChangeOfTheChildrenEndsADragInProgress) {
  Pager p(3);
  p.Start();
  p.world.RunFrame(0.1);
  p.page.OnBeginDrag(At(600, 0));
  p.world.CreateObject("Page", &p.contentObject);
  p.world.RunFrame(0.1);
  EXPECT_FALSE(p.page.isDrag);
  p.page.OnEndDrag(At(0, 0));
  EXPECT_THAT(p.reports, IsEmpty());
}

TEST(ScrollPage, APageAskedForBeforeAStartAtTimeZeroIsAppliedAtTheStart) {
  Pager p(3);
  p.page.SetPage(5);
  p.page.SetPage(2);  // the last one wins
  EXPECT_THAT(p.reports, IsEmpty());
  p.Start(0);
  EXPECT_THAT(p.reports, ElementsAre(Report{3, 2}));
  EXPECT_EQ(p.view->normalizedPosition().x, 1.0f);
  p.page.SetPage(2);  // the same page reports again
  p.page.SetPage(3);  // out of range: ignored
  EXPECT_THAT(p.reports, ElementsAre(Report{3, 2}, Report{3, 2}));
}

TEST(ScrollPage, WithoutPagesPagingAndDragsChangeNothing) {
  Pager p(0);
  p.Start();
  p.page.targethorizontal = 0.7f;
  p.page.OnNextPage();
  p.page.OnPrevPage();
  p.page.OnBeginDrag(At(900, 0));
  testkit::LogCapture log(p.world.log());
  p.page.OnEndDrag(At(0, 0));
  EXPECT_FALSE(p.page.isDrag);
  EXPECT_EQ(p.page.GetPage(), 0);
  EXPECT_EQ(p.page.targethorizontal, 0.7f);
  EXPECT_THAT(log.Infos(), ElementsAre("end posX:0", ">>>>>>>> index=0"));
  EXPECT_THAT(p.reports, IsEmpty());
  p.world.RunFrames(3, 0.1);
  EXPECT_EQ(p.view->normalizedPosition().x, 0.0f);
}

TEST(ScrollPage, AThrowingPageCallbackLogsOneLine) {
  Pager p(3);
  p.page.OnPageChanged = [](int, int) { throw std::runtime_error("boom"); };
  p.Start();
  testkit::LogCapture log(p.world.log());
  p.page.OnNextPage();
  EXPECT_EQ(p.page.GetPage(), 1);
  EXPECT_THAT(log.Errors(), ElementsAre("PageView (ScrollPage) OnPageChanged: boom"));
}

}  // namespace
}  // namespace widgets
