#include "widgets/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/pointer_event.h"
#include "testing/canvas_fixture.h"
#include "widgets/image_frame_animation.h"
#include "widgets/rich_text_resource_manager.h"

namespace widgets {
namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::Rect;
using testkit::CanvasFixture;

struct Clicked {
  std::string name;
  std::string parameter;
  friend bool operator==(const Clicked&, const Clicked&) = default;
};

// Setup S0: box font, F = 20, a 200 x 100 rectangle with its pivot in the
// middle, upper left, wrapping and truncating.
class RichTextTest : public ::testing::Test {
 protected:
  RichText& Make(const std::string& text, Vector2 size = {200, 100}) {
    RichText& widget = fixture_.AddText<RichText>("rich", size, CanvasFixture::BoxFont());
    widget.SetText(text);
    widget.SetListener([this](const std::string& name, const std::string& parameter) {
      clicks_.push_back({name, parameter});
    });
    fixture_.Frame();  // the rebuild runs at the end of the frame
    return widget;
  }
  std::vector<Clicked> ClicksAt(RichText& widget, Vector2 local) {
    clicks_.clear();
    widget.ClickAt(local);
    return clicks_;
  }
  std::vector<Rect> Areas(const RichText& widget) {
    std::vector<Rect> areas;
    for (const auto& event : widget.eventList()) areas.push_back(event.rect);
    return areas;
  }

  CanvasFixture fixture_;
  std::vector<Clicked> clicks_;
};

TEST_F(RichTextTest, PlainTextMakesNoImagesOrAreas) {
  RichText& widget = Make("plain <b>text</b>");
  EXPECT_TRUE(widget.imageInfoList().empty());
  EXPECT_TRUE(widget.eventList().empty());
  fixture_.Frame();
  EXPECT_EQ(widget.transform().childCount(), 0);
  EXPECT_EQ(widget.mesh().vertices.size(), 4u * 17);
}

TEST_F(RichTextTest, IconTakesPlaceholdersAndAClickArea) {
  RichText& widget = Make("ab<icon name=star w=2 h=2 n=open p=7/>c");
  ASSERT_EQ(widget.imageInfoList().size(), 1u);
  const RichTextImageInfo& icon = widget.imageInfoList()[0];
  EXPECT_EQ(icon.name, "star");
  EXPECT_EQ(icon.startVertex, 8);
  EXPECT_EQ(icon.vertexLength, 8);
  EXPECT_EQ(icon.size, (Vector2{20, 20}));
  EXPECT_EQ(icon.position, (Vector2{-70, 39}));
  EXPECT_EQ(Areas(widget), (std::vector<Rect>{{-80, 29, 20, 20}}));
  EXPECT_EQ(ClicksAt(widget, {-80, 29}), (std::vector<Clicked>{{"open", "7"}}));
  EXPECT_TRUE(ClicksAt(widget, {-60, 39}).empty());  // right and top edges are outside
  EXPECT_TRUE(ClicksAt(widget, {-70, 49}).empty());
}

TEST_F(RichTextTest, IconThatSticksOutStartsANewLine) {
  RichText& widget = fixture_.AddText<RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
  widget.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::kOverflow);
  widget.SetText(std::string(19, 'a') + "<icon name=s w=2/><icon name=t/>");
  fixture_.Frame();
  ASSERT_EQ(widget.imageInfoList().size(), 2u);
  const auto& s = widget.imageInfoList()[0];
  const auto& t = widget.imageInfoList()[1];
  EXPECT_EQ(s.startVertex, 84);
  EXPECT_EQ(s.position, (Vector2{-90, 19}));
  EXPECT_EQ(s.size, (Vector2{20, 10}));
  EXPECT_EQ(t.startVertex, 92);
  EXPECT_EQ(t.position, (Vector2{-75, 19}));
}

TEST_F(RichTextTest, CutOffIconIsDropped) {
  RichText& widget = Make("abc\n<icon name=s n=x/>", {200, 20});
  EXPECT_TRUE(widget.imageInfoList().empty());
  EXPECT_TRUE(widget.eventList().empty());
}

TEST_F(RichTextTest, IdeographicSpaceSeparatesParameters) {
  RichText& widget = Make("<icon name=s w=2\u3000h=2/>");
  ASSERT_EQ(widget.imageInfoList().size(), 1u);
  EXPECT_EQ(widget.imageInfoList()[0].widthScale, 2);
  EXPECT_EQ(widget.imageInfoList()[0].heightScale, 2);
}

TEST_F(RichTextTest, IndicesCountUtf16Units) {
  EXPECT_EQ(Make("\u540d<icon name=s/>").imageInfoList().at(0).startVertex, 4);
  EXPECT_EQ(Make("\U0001F600<icon name=s/>").imageInfoList().at(0).startVertex, 8);
}

TEST_F(RichTextTest, UnderlineBarAndArea) {
  RichText& widget = Make("<material=underline c=#FF0000 h=2 n=u p=1>abc</material>");
  ASSERT_EQ(widget.imageInfoList().size(), 1u);
  const auto& bar = widget.imageInfoList()[0];
  EXPECT_EQ(bar.size, (Vector2{30, 2}));
  EXPECT_EQ(bar.position, (Vector2{-85, 33}));
  EXPECT_EQ(bar.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(Areas(widget), (std::vector<Rect>{{-100, 34, 30, 14}}));
  EXPECT_EQ(ClicksAt(widget, {-99, 35}), (std::vector<Clicked>{{"u", "1"}}));
}

TEST_F(RichTextTest, WrappedUnderlineGetsABarPerLine) {
  RichText& widget = Make("<material=underline n=u>abc def</material>", {60, 100});
  ASSERT_EQ(widget.imageInfoList().size(), 2u);
  EXPECT_EQ(widget.imageInfoList()[0].size, (Vector2{40, 1}));
  EXPECT_EQ(widget.imageInfoList()[0].position, (Vector2{-10, 33.5f}));
  EXPECT_EQ(widget.imageInfoList()[1].size, (Vector2{30, 1}));
  EXPECT_EQ(widget.imageInfoList()[1].position, (Vector2{-15, 13.5f}));
  // The second line's area starts from its own top.
  EXPECT_EQ(Areas(widget), (std::vector<Rect>{{-30, 34, 40, 14}, {-30, 14, 30, 14}}));
}

TEST_F(RichTextTest, NestedUnderlinesGiveTheOuterEvent) {
  RichText& widget =
      Make("<material=underline n=outer>ab<material=underline n=inner>cd</material>ef</material>");
  EXPECT_EQ(Areas(widget), (std::vector<Rect>{{-80, 34, 20, 14}, {-100, 34, 60, 14}}));
  EXPECT_EQ(ClicksAt(widget, {-70, 40}), (std::vector<Clicked>{{"outer", ""}}));
  EXPECT_EQ(ClicksAt(widget, {-95, 40}), (std::vector<Clicked>{{"outer", ""}}));
}

TEST_F(RichTextTest, UnderlinesBeatIcons) {
  RichText& widget = Make("<material=underline n=line>a<icon name=s n=icon/>b</material>");
  EXPECT_EQ(ClicksAt(widget, {-89, 36}), (std::vector<Clicked>{{"line", ""}}));
}

TEST_F(RichTextTest, NoListenerNoCall) {
  RichText& widget = fixture_.AddText<RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
  widget.SetText("<icon name=s n=x/>");
  fixture_.Frame();
  widget.ClickAt({-95, 35});  // nothing to call: no crash
  EXPECT_FALSE(widget.hasListener());
}

// Values that once overflowed or read out of range stay within the caps.
TEST_F(RichTextTest, PlaceholderLimits) {
  struct Case {
    std::string text;
    std::shared_ptr<const engine::ui::Font> font;
    int vertexLength;
    int count;
  };
  const auto box = CanvasFixture::BoxFont();
  const auto zeroWidth = std::make_shared<const engine::ui::BoxFont>(true);
  const Case cases[] = {
      {"<icon name=s w=0/>abc", box, 0, 0},
      {"<icon name=s w=-1/>abc", box, 0, 0},
      {"<icon name=s w=NaN/>abc", box, 0, 0},
      {"<icon name=s w=1e30/>abc", box, 4 * 64, 0},
      {"<icon name=s c=-5/>", box, 4, 0},
      {"<icon name=s c=99999/>", box, 4, 256},
      {"<icon name=s c=2.5/>", box, 4, 0},
      {"<icon name=s w=64/>", zeroWidth, 4 * 640, 0},  // a no-break space of no width counts as one
  };
  for (const Case& c : cases) {
    CanvasFixture fixture;
    RichText& widget = fixture.AddText<RichText>("rich", {200, 100}, c.font);
    widget.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::kOverflow);
    widget.SetVerticalOverflow(engine::ui::VerticalWrapMode::kOverflow);
    widget.SetText(c.text);
    fixture.Frame();
    ASSERT_EQ(widget.imageInfoList().size(), 1u) << c.text;
    const auto& icon = widget.imageInfoList()[0];
    EXPECT_EQ(icon.vertexLength, c.vertexLength) << c.text;
    EXPECT_EQ(icon.count, c.count) << c.text;
    EXPECT_TRUE(std::isfinite(icon.position.x) && std::isfinite(icon.position.y)) << c.text;
    EXPECT_LE(icon.vertexLength, 4 * RichText::kMaxPlaceholders);
  }
}

TEST_F(RichTextTest, StretchedWidgetPlacesImagesAtItsActualRectangle) {
  const std::string text = "ab<icon name=star w=2 h=2/>c <material=underline>xyz</material>";
  RichText& centred = Make(text);
  engine::SceneObject& frame = fixture_.world().CreateObject("frame", &fixture_.canvasObject());
  auto* frameNode = frame.AddComponent<engine::ui::RectNode>();
  frameNode->SetAnchorMin({0.5f, 0.5f});
  frameNode->SetAnchorMax({0.5f, 0.5f});
  frameNode->SetSizeDelta({200, 100});
  RichText& stretched =
      fixture_.AddText<RichText>("stretched", {0, 0}, CanvasFixture::BoxFont(), 20, {0, 1}, &frame);
  auto& node = stretched.rectNode();
  node.SetAnchorMin({0, 0});
  node.SetAnchorMax({1, 1});
  node.SetSizeDelta({0, 0});
  stretched.SetText(text);
  fixture_.Frame();
  ASSERT_EQ(stretched.imageInfoList().size(), centred.imageInfoList().size());
  for (std::size_t i = 0; i < centred.imageInfoList().size(); ++i) {
    EXPECT_EQ(stretched.imageInfoList()[i].position, centred.imageInfoList()[i].position) << i;
  }
}

TEST(RichTextScaleTest, DescenderAtThreePixelsPerUnitStaysOnTheLine) {
  CanvasFixture fixture(800, 600, 3);
  RichText& widget = fixture.AddText<RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
  widget.SetText("<material=underline>agc</material>");
  fixture.Frame();
  ASSERT_EQ(widget.imageInfoList().size(), 1u);
  EXPECT_EQ(widget.imageInfoList()[0].size.x, 30);
  EXPECT_EQ(widget.imageInfoList()[0].position.y, 30 - 0.5f);  // below the descender
}

TEST(RichTextScaleTest, TwoPixelsPerUnitKeepLocalGeometry) {
  CanvasFixture fixture(800, 600, 2);
  RichText& widget = fixture.AddText<RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
  widget.SetText("ab<icon name=star w=2 h=2 n=open p=7/>c");
  fixture.Frame();
  ASSERT_EQ(widget.imageInfoList().size(), 1u);
  EXPECT_EQ(widget.imageInfoList()[0].position, (Vector2{-70, 39}));
  EXPECT_EQ(widget.mesh().vertices[0].position, (engine::Vector3{-100, 48, 0}));
}

TEST_F(RichTextTest, TagAtTheFirstCutOffCharacterGivesNoBar) {
  RichText& widget = Make("abc<material=underline>def</material>", {30, 20});
  EXPECT_TRUE(widget.imageInfoList().empty());
}

TEST_F(RichTextTest, ChildrenFollowOneFrameLater) {
  RichText& widget = Make("a<icon name=s/>b");
  EXPECT_EQ(widget.transform().childCount(), 0);
  EXPECT_TRUE(widget.isImageDirty());
  fixture_.Frame();
  EXPECT_EQ(widget.transform().childCount(), 1);
  EXPECT_FALSE(widget.isImageDirty());
}

int ActiveChildren(const RichText& widget) {
  int active = 0;
  for (const auto* child : widget.transform().children())
    active += child->sceneObject().activeSelf();
  return active;
}

TEST_F(RichTextTest, PoolReusesObjects) {
  auto& pool = RichTextResourceManager::Instance();
  RichText& widget = Make("<icon name=a/><icon name=b/><icon name=c/>");
  const long before = pool.createdCount();
  fixture_.Frame();
  std::set<const engine::Transform*> first(widget.transform().children().begin(),
                                           widget.transform().children().end());
  widget.SetText("<icon name=a/>");
  fixture_.Frame(2);
  EXPECT_EQ(ActiveChildren(widget), 1);
  widget.SetText("<icon name=a/><icon name=b/><icon name=c/>");
  fixture_.Frame(2);
  EXPECT_EQ(ActiveChildren(widget), 3);
  std::set<const engine::Transform*> again(widget.transform().children().begin(),
                                           widget.transform().children().end());
  EXPECT_EQ(again, first);
  EXPECT_EQ(pool.createdCount() - before, 3);
}

TEST_F(RichTextTest, PoolMovesObjectsBetweenWidgetsAndSkipsDeadOnes) {
  auto& pool = RichTextResourceManager::Instance();
  RichText& a = Make("<icon name=a/>");
  fixture_.Frame();
  a.SetText("none");
  fixture_.Frame(2);  // a's image goes back to the pool, staying under a
  ASSERT_EQ(a.transform().childCount(), 1);
  RichText& b = Make("<icon name=b/>");
  fixture_.Frame();
  EXPECT_EQ(a.transform().childCount(), 0);
  EXPECT_EQ(b.transform().childCount(), 1);

  a.SetText("<icon name=a/><icon name=a/>");
  fixture_.Frame(2);
  a.SetText("none");
  fixture_.Frame(2);
  fixture_.world().DestroyImmediate(a.sceneObject());
  const long before = pool.createdCount();
  b.SetText("<icon name=a/><icon name=b/><icon name=c/>");
  fixture_.Frame(2);
  EXPECT_EQ(ActiveChildren(b), 3);
  EXPECT_EQ(pool.createdCount() - before, 2);  // b's own one back, the dead two skipped
}

TEST_F(RichTextTest, AnimatedIconPlaysItsFrames) {
  auto& sprites = fixture_.world().sprites();
  for (const char* name : {"fire1", "fire2", "fire3"}) {
    sprites.Register(
        name, engine::ui::Sprite::Create(engine::ui::Texture::Create(2, 2, Color::White(), name),
                                         {0.5f, 0.5f}));
  }
  RichText& widget = Make("<icon name=fire c=3/>");
  fixture_.Frame();
  ASSERT_EQ(widget.transform().childCount(), 1);
  auto* image = widget.transform().GetChild(0)->sceneObject().GetComponent<engine::ui::Image>();
  ASSERT_NE(image, nullptr);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 30; ++frame) {
    const std::string name = image->sprite() ? image->sprite()->name : "";
    if (shown.empty() || shown.back() != name) shown.push_back(name);
    fixture_.Frame();
  }
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 4)),
            (std::vector<std::string>{"fire1", "fire2", "fire3", "fire1"}));
}

TEST_F(RichTextTest, DispatchedClickReachesTheText) {
  RichText& widget = Make("ab<icon name=star w=2 h=2 n=open p=7/>c");
  fixture_.Frame();  // the icon's image now lies over the text
  const Vector2 screen = fixture_.LocalToScreen(widget.rectNode(), {-70, 39});
  EXPECT_EQ(engine::ui::RaycastTop(fixture_.world(), screen), &widget.sceneObject());
  clicks_.clear();
  EXPECT_TRUE(engine::ui::DispatchClick(fixture_.world(), screen));
  EXPECT_EQ(clicks_, (std::vector<Clicked>{{"open", "7"}}));
}

TEST_F(RichTextTest, ClickAreasShowAsClearImages) {
  RichText& widget = Make("<material=underline n=u>abc</material>");
  fixture_.Frame();
  ASSERT_EQ(widget.transform().childCount(), 2);  // the bar and its area
  auto* area = widget.transform().GetChild(1)->sceneObject().GetComponent<engine::ui::Image>();
  EXPECT_EQ(area->color(), Color::Clear());
  EXPECT_EQ(area->rectNode().size(), (Vector2{30, 14}));
  EXPECT_EQ(area->rectNode().anchoredPosition(), (Vector2{-85, 41}));
}

}  // namespace
}  // namespace widgets

namespace widgets {
namespace {

TEST(RichTextMendsTest, NegativeThicknessDrawsAsNothing) {
  CanvasFixture fixture;
  RichText& widget = fixture.AddText<RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
  widget.SetText("<material=underline h=-2 n=u>abc</material>");
  fixture.Frame();
  ASSERT_EQ(widget.imageInfoList().size(), 1u);
  EXPECT_EQ(widget.imageInfoList()[0].size, (Vector2{30, 0}));
  EXPECT_EQ(widget.eventList().size(), 1u);  // still clickable
}

TEST(RichTextMendsTest, PoolingStopsAnAnimation) {
  CanvasFixture fixture;
  auto& pool = RichTextResourceManager::Instance();
  engine::SceneObject& object = pool.CreateImageFrameAnimation(fixture.world());
  auto* animation = object.GetComponent<ImageFrameAnimation>();
  animation->Init({nullptr, nullptr}, true, true, true, 0.1f);
  pool.SetPoolObject(RichTextResourceType::ImageFrameAnimation, object);
  pool.SetPoolObject(RichTextResourceType::ImageFrameAnimation, object);  // once only
  EXPECT_FALSE(animation->isPlay);
  EXPECT_TRUE(animation->spriteList.empty());
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(pool.GetPoolObject(fixture.world(), RichTextResourceType::ImageFrameAnimation),
            &object);
  EXPECT_TRUE(object.activeSelf());
  EXPECT_NE(pool.GetPoolObject(fixture.world(), RichTextResourceType::ImageFrameAnimation),
            &object);
}

}  // namespace
}  // namespace widgets
