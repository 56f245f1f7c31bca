// Renders a rich-text canvas to richtext.png in the build folder and reads
// it back: DejaVu Sans, two icons on run-time textures, a wrapped clickable
// underline, click areas outlined.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/ui/png_renderer.h"
#include "testing/canvas_fixture.h"
#include "widgets/rich_text.h"

namespace widgets {
namespace {

using engine::ui::Color;
using testkit::CanvasFixture;

void AddSprite(engine::World& world, const std::string& name, Color color) {
  world.sprites().Register(
      name,
      engine::ui::Sprite::Create(engine::ui::Texture::Create(16, 16, color, name), {0.5f, 0.5f}));
}

TEST(PngRenderTest, RendersARichTextCanvas) {
  CanvasFixture fixture(480, 320, 2);
  AddSprite(fixture.world(), "sun", {1, 0.8f, 0.1f, 1});
  AddSprite(fixture.world(), "leaf", {0.2f, 0.8f, 0.3f, 1});
  auto& text =
      fixture.AddText<RichText>("rich", {220, 140}, engine::ui::FreeTypeFont::DejaVuSans(), 14);
  text.SetText(
      "Sunny <icon name=sun w=2 h=2 n=sun p=1/> today, then "
      "<material=underline c=#3399FF h=1.5 n=more p=forecast>read the whole forecast "
      "for the week</material> and <icon name=leaf w=2 h=2 n=leaf/> more.");
  fixture.Frame(3);
  ASSERT_GE(text.imageInfoList().size(), 4u);  // two icons and two bars at least

  engine::ui::PngRenderOptions options;
  options.outlines = [](const engine::ui::Graphic& graphic) {
    std::vector<engine::ui::Rect> rects;
    if (const auto* rich = dynamic_cast<const RichText*>(&graphic)) {
      for (const auto& event : rich->eventList()) rects.push_back(event.rect);
    }
    return rects;
  };
  const std::filesystem::path file = std::filesystem::path(TESSEL_BINARY_DIR) / "richtext.png";
  ASSERT_TRUE(
      engine::ui::RenderCanvasToPng(fixture.canvas(), file, options, fixture.world().log()));

  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const auto decoded = engine::ui::Texture::FromPng(bytes, "richtext", fixture.world().log());
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width(), 480);
  EXPECT_EQ(decoded->height(), 320);
}

TEST(PngRenderTest, UnreadableBytesGiveNoTexture) {
  engine::Log log;
  log.SetSink({});
  const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(engine::ui::Texture::FromPng(junk, "junk", log), nullptr);
  EXPECT_EQ(engine::ui::Texture::Create(0, 5, {}), nullptr);
}

}  // namespace
}  // namespace widgets
