#include <gtest/gtest.h>

#include "engine/ui/sprite.h"
#include "testing/canvas_fixture.h"
#include "widgets/image_frame_animation.h"
#include "widgets/multiple_link_button.h"
#include "widgets/text_spacing.h"

namespace widgets {
namespace {

using engine::Vector2;
using testkit::CanvasFixture;

TEST(TextSpacingTest, ShiftsEachQuadByItsIndex) {
  CanvasFixture fixture;
  auto& text = fixture.AddText<engine::ui::Text>("text", {200, 100}, CanvasFixture::BoxFont());
  text.SetText("abc\ndef");
  fixture.Frame();
  const auto plain = text.mesh().vertices;
  text.sceneObject().AddComponent<TextSpacing>();
  fixture.Frame();
  const auto& spaced = text.mesh().vertices;
  ASSERT_EQ(spaced.size(), plain.size());
  for (std::size_t v = 0; v < spaced.size(); ++v) {
    EXPECT_EQ(spaced[v].position.x, plain[v].position.x + static_cast<float>(v / 4)) << v;
    EXPECT_EQ(spaced[v].position.y, plain[v].position.y) << v;
  }
  EXPECT_EQ(spaced[16].position.x - plain[16].position.x, 4);  // across the line break
}

TEST(ImageFrameAnimationTest, StepsAfterMoreThanTheInterval) {
  CanvasFixture fixture;
  engine::SceneObject& object = fixture.world().CreateObject("anim", &fixture.canvasObject());
  object.AddComponent<engine::ui::Image>();
  auto* animation = object.AddComponent<ImageFrameAnimation>();
  ImageFrameAnimation::Sprites frames;
  for (int i = 0; i < 3; ++i) {
    frames.push_back(
        engine::ui::Sprite::Create(engine::ui::Texture::Create(1, 1, engine::ui::Color::White()),
                                   {0, 0}, "f" + std::to_string(i)));
  }
  animation->Init(frames, true, true, true, 0.25f);
  EXPECT_EQ(object.GetComponent<engine::ui::Image>()->sprite(), frames[0]);
  std::vector<int> changes;
  int last = animation->nowFrame;
  for (int step = 1; step <= 9; ++step) {
    fixture.world().RunFrame(0.125);
    if (animation->nowFrame != last) changes.push_back(step);
    last = animation->nowFrame;
  }
  EXPECT_EQ(changes, (std::vector<int>{3, 6, 9}));
}

TEST(ImageFrameAnimationTest, PlaysOnceOrBackwards) {
  CanvasFixture fixture;
  engine::SceneObject& object = fixture.world().CreateObject("anim", &fixture.canvasObject());
  auto* image = object.AddComponent<engine::ui::Image>();
  auto* animation = object.AddComponent<ImageFrameAnimation>();
  ImageFrameAnimation::Sprites frames(3);
  for (auto& frame : frames) {
    frame = engine::ui::Sprite::Create(engine::ui::Texture::Create(1, 1, {}), {0, 0});
  }
  animation->Init(frames, true, true, false, 0.1f);
  fixture.world().RunFrames(20, 0.2);
  EXPECT_FALSE(animation->isPlay);
  EXPECT_EQ(image->sprite(), frames[2]);
  animation->Init(frames, true, true, true, 0.1f);
  animation->PlayReverse();
  fixture.world().RunFrame(0.2);
  EXPECT_EQ(animation->nowFrame, 2);
  animation->UpdateSprite(7);  // out of range: nothing
  EXPECT_EQ(image->sprite(), frames[2]);
}

TEST(MultipleLinkButtonTest, OneBarPerLineRedrawnOnCountChanges) {
  CanvasFixture fixture;
  auto& text = fixture.AddText<engine::ui::Text>("text", {200, 100}, CanvasFixture::BoxFont(), 24);
  text.SetText("abc\ndef");
  auto* button = text.sceneObject().AddComponent<MultipleLinkButton>();
  fixture.Frame(3);
  ASSERT_EQ(button->lines().size(), 2u);
  const Vector2 expected[] = {{-100, 26}, {-100, 2}};
  for (int i = 0; i < 2; ++i) {
    auto& line = *button->lines()[static_cast<std::size_t>(i)];
    EXPECT_EQ(line.sceneObject().name(), "underline" + std::to_string(i));
    EXPECT_EQ(line.rectNode().size(), (Vector2{36, 2}));
    EXPECT_EQ(line.rectNode().pivot(), (Vector2{0, 1}));
    EXPECT_EQ(line.rectNode().anchoredPosition(), expected[i]);
    EXPECT_EQ(line.sprite()->texture->width(), 36);
  }
  const int redraws = button->redrawCount();
  text.SetText("xyz\nuvw");
  fixture.Frame(3);
  EXPECT_EQ(button->redrawCount(), redraws);

  const long textures = engine::ui::Texture::LiveCount();
  for (int i = 0; i < 100; ++i) {
    text.SetText(i % 2 ? "abc\ndef" : "ab\ncd");
    fixture.Frame();
  }
  fixture.Frame();
  EXPECT_EQ(button->redrawCount(), redraws + 100);
  EXPECT_EQ(engine::ui::Texture::LiveCount(), textures);
  EXPECT_EQ(text.transform().childCount(), 2);
}

TEST(MultipleLinkButtonTest, BarsFollowTheAlignment) {
  struct Case {
    engine::ui::TextAnchor alignment;
    Vector2 pivot;
    float x;
  };
  const Case cases[] = {
      {engine::ui::TextAnchor::kUpperCenter, {0.5f, 1}, 0},
      {engine::ui::TextAnchor::kLowerRight, {1, 0}, 100},  // x + width
      {engine::ui::TextAnchor::kMiddleLeft, {0, 0.5f}, -100},
  };
  for (const Case& c : cases) {
    CanvasFixture fixture;
    auto& text =
        fixture.AddText<engine::ui::Text>("text", {200, 100}, CanvasFixture::BoxFont(), 24);
    text.SetAlignment(c.alignment);
    text.SetText("abc");
    auto* button = text.sceneObject().AddComponent<MultipleLinkButton>();
    fixture.Frame(3);
    ASSERT_EQ(button->lines().size(), 1u);
    EXPECT_EQ(button->lines()[0]->rectNode().pivot(), c.pivot);
    EXPECT_EQ(button->lines()[0]->rectNode().anchoredPosition().x, c.x);
  }
}

}  // namespace
}  // namespace widgets

namespace widgets {
namespace {

TEST(MultipleLinkButtonTest, TwoPixelsPerUnitKeepLocalGeometry) {
  testkit::CanvasFixture fixture(800, 600, 2);
  auto& text =
      fixture.AddText<engine::ui::Text>("text", {200, 100}, testkit::CanvasFixture::BoxFont(), 24);
  text.SetText("abc\ndef");
  auto* button = text.sceneObject().AddComponent<MultipleLinkButton>();
  fixture.Frame(3);
  ASSERT_EQ(button->lines().size(), 2u);
  EXPECT_EQ(button->lines()[1]->rectNode().size(), (engine::Vector2{36, 2}));
  EXPECT_EQ(button->lines()[1]->rectNode().anchoredPosition(), (engine::Vector2{-100, 2}));
}

}  // namespace
}  // namespace widgets
