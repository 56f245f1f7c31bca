#include "widgets/test_rich_text.h"

#include <gtest/gtest.h>

#include "testing/canvas_fixture.h"
#include "testing/log_capture.h"

namespace widgets {
namespace {

using testkit::CanvasFixture;

TEST(TestRichTextTest, LogsEachClickAsTwoWarnings) {
  CanvasFixture fixture;
  testkit::LogCapture log(fixture.world().log());
  auto& rich = fixture.AddText<RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
  rich.SetText("<icon name=s n=open p=7/>");
  rich.sceneObject().AddComponent<TestRichText>()->richText = &rich;
  fixture.Frame();
  rich.ClickAt({-95, 35});
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"open", "7"}));
}

TEST(RichTextTestTest, LogsEveryVertex) {
  CanvasFixture fixture;
  testkit::LogCapture log(fixture.world().log());
  auto& text = fixture.AddText<RichTextTest>("probe", {200, 100}, CanvasFixture::BoxFont());
  text.SetText("ab");
  fixture.Frame();
  EXPECT_EQ(log.Infos(), (std::vector<std::string>(3, "--------------------")));
  ASSERT_EQ(log.Warnings().size(), 12u);
  EXPECT_EQ(log.Warnings()[0], "(-100.0, 48.0, 0.0)");
  EXPECT_EQ(text.mesh().vertices.size(), 8u);  // drawn as the base text: no extra quad
}

TEST(RichTextFontTest, DejaVuIconTakesTwoPlaceholders) {
  CanvasFixture fixture;
  auto& rich =
      fixture.AddText<RichText>("rich", {200, 100}, engine::ui::FreeTypeFont::DejaVuSans(), 20);
  rich.SetText("a<icon name=s/>b");
  fixture.Frame();
  ASSERT_EQ(rich.imageInfoList().size(), 1u);
  EXPECT_EQ(rich.imageInfoList()[0].vertexLength, 8);
}

}  // namespace
}  // namespace widgets
