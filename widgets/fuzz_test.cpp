// Seeded random texts of markup pieces through both widgets and the parser,
// on every font, rectangle and scale: nothing crashes, every value stays
// finite and the generator gives 4k + 4 vertices.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "base/random.h"
#include "engine/ui/unicode.h"
#include "testing/canvas_fixture.h"
#include "widgets/link_image_text.h"
#include "widgets/rich_text.h"
#include "widgets/rich_text_parser.h"

namespace widgets {
namespace {

using testkit::CanvasFixture;

const char* const kPieces[] = {
    "<icon name=star w=2 h=2 n=open p=7/>",
    "<icon name=fire c=3/>",
    "<icon name=s w=0/>",
    "<icon name=s w=-1 h=NaN/>",
    "<icon name=s w=1e30 c=99999/>",
    "<icon name=s c=-5 n=x/>",
    "<material=underline c=#FF0000 h=2 n=u p=1>",
    "<material=underline>",
    "<material=#f00>",
    "</material>",
    "</material >",
    "<a href=home>",
    "</a>",
    "<quad name=star size=20 width=1 />",
    "<quad name=a size=50% width=1 />",
    "<quad name=b size=99999999999 width=1 />",
    "<b>",
    "</i>",
    "<size=30>",
    "<color=red>",
    "<icon name=",
    "<material=",
    "w=",
    "h=",
    "c=",
    "/>",
    ">",
    "<",
    " ",
    "\u00A0",
    "\u3000",
    "\r",
    "\n",
    "x",
    "\u540d",
    "\U0001F600",
    "0",
    "-1",
    "NaN",
    "1e30",
    "-5",
    "99999",
};

bool Finite(float v) { return std::isfinite(v); }
bool Finite(engine::Vector2 v) { return Finite(v.x) && Finite(v.y); }
bool Finite(const engine::ui::Rect& r) {
  return Finite(r.x) && Finite(r.y) && Finite(r.width) && Finite(r.height);
}

void ExpectSound(const engine::ui::Text& text, const std::string& label) {
  const auto& generator = text.cachedTextGenerator();
  EXPECT_EQ(generator.verts().size(), 4u * static_cast<std::size_t>(generator.characterCount()))
      << label;
  for (const auto& vertex : text.mesh().vertices) {
    ASSERT_TRUE(Finite(vertex.position.x) && Finite(vertex.position.y)) << label;
  }
  for (const auto& vertex : generator.verts()) {
    ASSERT_TRUE(Finite(vertex.position.x) && Finite(vertex.position.y)) << label;
  }
}

TEST(WidgetFuzzTest, RandomMarkupStaysSound) {
  const std::shared_ptr<const engine::ui::Font> fonts[] = {
      CanvasFixture::BoxFont(), std::make_shared<const engine::ui::BoxFont>(true),
      engine::ui::FreeTypeFont::DejaVuSans()};
  ASSERT_NE(fonts[2], nullptr);
  CanvasFixture fixtures[3] = {CanvasFixture(800, 600, 1), CanvasFixture(800, 600, 2),
                               CanvasFixture(800, 600, 3)};
  RichText* rich[3];
  LinkImageText* links[3];
  for (int i = 0; i < 3; ++i) {
    rich[i] = &fixtures[i].AddText<RichText>("rich", {200, 100}, fonts[0]);
    links[i] = &fixtures[i].AddText<LinkImageText>("links", {200, 100}, fonts[0]);
  }
  RichTextParser parser;
  base::RandomSource random(20240601);
  for (int round = 0; round < 10000; ++round) {
    std::string text;
    const int count = static_cast<int>(random.Next(16));
    for (int i = 0; i < count; ++i) text += kPieces[random.Next(std::size(kPieces))];
    const int scale = static_cast<int>(random.Next(3));
    const auto& font = fonts[random.Next(3)];
    const engine::Vector2 size{static_cast<float>(random.Next(301)),
                               static_cast<float>(random.Next(301))};
    const std::string label = text + " @" + std::to_string(scale + 1);
    for (engine::ui::Text* widget : {static_cast<engine::ui::Text*>(rich[scale]),
                                     static_cast<engine::ui::Text*>(links[scale])}) {
      widget->rectNode().SetSizeDelta(size);
      widget->SetFont(font);
      widget->SetText(text);
    }
    fixtures[scale].Frame();
    ExpectSound(*rich[scale], label);
    ExpectSound(*links[scale], label);
    for (const auto& info : rich[scale]->imageInfoList()) {
      ASSERT_TRUE(Finite(info.position) && Finite(info.size)) << label;
      ASSERT_LE(info.vertexLength, 4 * RichText::kMaxPlaceholders) << label;
      ASSERT_LE(info.count, RichTextImageInfo::kMaxFrames) << label;
    }
    for (const auto& event : rich[scale]->eventList()) ASSERT_TRUE(Finite(event.rect)) << label;
    for (const auto& link : links[scale]->hrefInfos()) {
      for (const auto& box : link.boxes) ASSERT_TRUE(Finite(box)) << label;
    }
    rich[scale]->ClickAt({0, 0});
    links[scale]->ClickAt({0, 0});
    for (const auto& tag : parser.Parse(engine::ui::ToUtf16(text))) {
      ASSERT_LE(tag->start, tag->end + 1) << label;
    }
  }
}

}  // namespace
}  // namespace widgets
