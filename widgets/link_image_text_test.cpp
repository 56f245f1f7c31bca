#include "widgets/link_image_text.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "engine/ui/unicode.h"
#include "testing/canvas_fixture.h"

namespace widgets {
namespace {

using engine::Vector2;
using engine::ui::Rect;
using testkit::CanvasFixture;

class LinkImageTextTest : public ::testing::Test {
 protected:
  LinkImageText& Make(const std::string& text) {
    LinkImageText& widget =
        fixture_.AddText<LinkImageText>("links", {200, 100}, CanvasFixture::BoxFont());
    widget.onHrefClick().AddListener([this](const std::string& name) { clicked_.push_back(name); });
    widget.SetText(text);
    return widget;
  }
  std::vector<std::string> ClicksAt(LinkImageText& widget, Vector2 local) {
    clicked_.clear();
    widget.ClickAt(local);
    return clicked_;
  }

  CanvasFixture fixture_;
  std::vector<std::string> clicked_;
};

TEST_F(LinkImageTextTest, LinkIndicesCountTheOutputText) {
  LinkImageText& widget = Make("go <a href=home>Home</a> now");
  fixture_.Frame();
  EXPECT_EQ(widget.outputText(), u"go Home now");
  ASSERT_EQ(widget.hrefInfos().size(), 1u);
  const HrefInfo& link = widget.hrefInfos()[0];
  EXPECT_EQ(link.startIndex, 12);
  EXPECT_EQ(link.endIndex, 27);
  EXPECT_EQ(link.name, "home");
  EXPECT_EQ(link.boxes, (std::vector<Rect>{{-70, 34, 40, 14}}));
  EXPECT_TRUE(ClicksAt(widget, {-30, 40}).empty());
  EXPECT_EQ(ClicksAt(widget, {-70, 34}), (std::vector<std::string>{"home"}));
}

TEST_F(LinkImageTextTest, LinkFromTheLeftEdgeKeepsOneBox) {
  LinkImageText& widget = Make("<a href=x>A\nB</a>");
  fixture_.Frame();
  ASSERT_EQ(widget.hrefInfos().size(), 1u);
  EXPECT_EQ(widget.hrefInfos()[0].boxes, (std::vector<Rect>{{-100, 14, 10, 34}}));
}

TEST_F(LinkImageTextTest, WrappedLinkGetsABoxPerLine) {
  LinkImageText& widget = Make("ab <a href=x>cd\nef</a>");
  fixture_.Frame();
  ASSERT_EQ(widget.hrefInfos().size(), 1u);
  EXPECT_EQ(widget.hrefInfos()[0].boxes.size(), 2u);
  EXPECT_EQ(ClicksAt(widget, {-95, 20}), (std::vector<std::string>{"x"}));
}

TEST_F(LinkImageTextTest, QuadImageSitsOnItsSquare) {
  LinkImageText& widget = Make("x<quad name=star size=20 width=1 />y");
  EXPECT_EQ(widget.imagesVertexIndex(), (std::vector<int>{7}));
  fixture_.Frame();
  EXPECT_TRUE(widget.imagesVertexIndex().empty());
  ASSERT_EQ(widget.imagesPool().size(), 1u);
  const auto& image = *widget.imagesPool()[0];
  EXPECT_EQ(image.rectNode().size(), (Vector2{20, 20}));
  EXPECT_EQ(image.rectNode().anchoredPosition(), (Vector2{-80, 44}));
  for (int v = 4; v < 8; ++v) {
    EXPECT_EQ(widget.mesh().vertices[static_cast<std::size_t>(v)].position,
              (engine::Vector3{-90, 54, 0}))
        << v;
  }
}

TEST_F(LinkImageTextTest, ImagesAreReusedAndDisabled) {
  fixture_.world().sprites().Register(
      "star", engine::ui::Sprite::Create(
                  engine::ui::Texture::Create(4, 4, engine::ui::Color::White(), "star"), {0, 0}));
  LinkImageText& widget =
      Make("<quad name=star size=20 width=1 /><quad name=star size=50% width=1 />");
  fixture_.Frame();
  ASSERT_EQ(widget.imagesPool().size(), 2u);
  EXPECT_EQ(widget.imagesPool()[0]->sprite()->name, "star");
  EXPECT_EQ(widget.imagesPool()[1]->rectNode().size(), (Vector2{10, 10}));  // 50% of 20
  widget.SetText("<quad name=../star size=20 width=1 />");
  fixture_.Frame();
  ASSERT_EQ(widget.imagesPool().size(), 2u);
  EXPECT_EQ(widget.imagesPool()[0]->sprite(), nullptr);  // names are never paths
  EXPECT_TRUE(widget.imagesPool()[0]->enabled());
  EXPECT_FALSE(widget.imagesPool()[1]->enabled());
}

TEST_F(LinkImageTextTest, ScriptLoaderComesFirst) {
  std::vector<std::string> asked;
  LinkImageText::funLoadSprite() = [&](engine::World&, const std::string& name) {
    asked.push_back(name);
    return nullptr;
  };
  Make("<quad name=a size=5 width=1 />");
  LinkImageText::funLoadSprite() = nullptr;
  EXPECT_EQ(asked, (std::vector<std::string>{"a"}));
}

TEST_F(LinkImageTextTest, OutputTextJoinsLinksAndTheTextBetween) {
  base::RandomSource random(7);
  const char* pieces[] = {"a", " ", "\n", "<a href=", "x>", "</a>", "<a href=y>b</a>", ">", "<"};
  LinkImageText& widget = Make("");
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int count = static_cast<int>(random.Next(12));
    for (int i = 0; i < count; ++i) text += pieces[random.Next(std::size(pieces))];
    widget.SetText(text);
    const std::u16string& output = widget.outputText();
    std::u16string source = engine::ui::ToUtf16(text);
    // Removing every link's markup from the source gives the output.
    std::u16string rebuilt;
    std::size_t at = 0;
    for (const HrefInfo& link : widget.hrefInfos()) {
      const std::size_t open = source.find(u"<a href=" + engine::ui::ToUtf16(link.name) + u">", at);
      ASSERT_NE(open, std::u16string::npos) << text;
      rebuilt += source.substr(at, open - at);
      const std::size_t inner = open + 9 + link.name.size();
      const std::size_t close = source.find(u"</a>", inner);
      ASSERT_NE(close, std::u16string::npos) << text;
      EXPECT_EQ(link.startIndex, 4 * static_cast<int>(rebuilt.size())) << text;
      rebuilt += source.substr(inner, close - inner);
      at = close + 4;
    }
    rebuilt += source.substr(at);
    EXPECT_EQ(rebuilt, output) << text;
  }
}

}  // namespace
}  // namespace widgets

namespace widgets {
namespace {

TEST(LinkImageTextPlacementTest, ImageCornerSitsOnTheSquareWhateverThePivot) {
  CanvasFixture fixture;
  engine::SceneObject& frame = fixture.world().CreateObject("frame", &fixture.canvasObject());
  auto* frameNode = frame.AddComponent<engine::ui::RectNode>();
  frameNode->SetAnchorMin({0.5f, 0.5f});
  frameNode->SetAnchorMax({0.5f, 0.5f});
  frameNode->SetSizeDelta({200, 100});
  auto& widget =
      fixture.AddText<LinkImageText>("links", {0, 0}, CanvasFixture::BoxFont(), 20, {0, 1}, &frame);
  widget.rectNode().SetAnchorMin({0, 0});
  widget.rectNode().SetAnchorMax({1, 1});  // stretched over the frame
  widget.rectNode().SetSizeDelta({0, 0});
  widget.SetText("x<quad name=star size=20 width=1 />y");
  fixture.Frame();
  ASSERT_EQ(widget.imagesPool().size(), 1u);
  const auto& image = *widget.imagesPool()[0];
  // The square's bottom-left corner in the widget's local space: (10, -16).
  const engine::Vector3 centre = image.transform().localPosition();
  EXPECT_EQ(centre, (engine::Vector3{20, -6, 0}));
}

}  // namespace
}  // namespace widgets
