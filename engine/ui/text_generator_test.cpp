#include "engine/ui/text_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/geometry.h"
#include "engine/ui/unicode.h"

namespace engine::ui {
namespace {

// A 200 x 100 rectangle, pivot in the middle, upper left, font size 20.
TextGenerationSettings BoxSettings(const Font& font, float width = 200, float ppu = 1) {
  TextGenerationSettings settings;
  settings.font = &font;
  settings.fontSize = 20;
  settings.scaleFactor = ppu;
  settings.generationExtents = {width, 100};
  return settings;
}

Vector2 At(const TextGenerator& generator, int vertex, float ppu = 1) {
  const Vector3& p = generator.verts().at(static_cast<std::size_t>(vertex)).position;
  return {p.x / ppu, p.y / ppu};
}

TEST(TextGeneratorTest, BoxFontGivesRoundGeometry) {
  const BoxFont font;
  TextGenerator generator;
  ASSERT_TRUE(generator.Populate(u"ab", BoxSettings(font)));
  ASSERT_EQ(generator.verts().size(), 12u);
  EXPECT_EQ(At(generator, 0), (Vector2{-100, 48}));
  EXPECT_EQ(At(generator, 2), (Vector2{-90, 34}));
  EXPECT_EQ(At(generator, 8), (Vector2{-80, 34}));  // the extra quad at the final pen
  EXPECT_EQ(At(generator, 10), (Vector2{-80, 34}));
  ASSERT_EQ(generator.characterCount(), 3);
  EXPECT_EQ(generator.characters()[2].cursorPos, (Vector2{-80, 50}));
  ASSERT_EQ(generator.lineCount(), 1);
  EXPECT_EQ(generator.lines()[0].topY, 50);
  EXPECT_EQ(generator.lines()[0].height, 20);
}

TEST(TextGeneratorTest, DescendersReachBelowTheBaseline) {
  const BoxFont font;
  TextGenerator generator;
  generator.Populate(u"ag", BoxSettings(font));
  EXPECT_EQ(At(generator, 2).y, 34);
  EXPECT_EQ(At(generator, 6).y, 30);
}

TEST(TextGeneratorTest, ScaleFactorKeepsLocalGeometry) {
  const BoxFont font;
  TextGenerator one;
  TextGenerator two;
  one.Populate(u"abc def ghi", BoxSettings(font, 60));
  two.Populate(u"abc def ghi", BoxSettings(font, 60, 2));
  ASSERT_EQ(one.verts().size(), two.verts().size());
  for (int v = 0; v < static_cast<int>(one.verts().size()); ++v) {
    EXPECT_EQ(At(one, v), At(two, v, 2)) << v;
  }
}

// The line each character lands on, as a string of digits.
std::string LinesOf(const TextGenerator& generator) {
  std::string lines;
  for (int c = 0; c + 1 < generator.characterCount(); ++c) {
    int line = 0;
    while (line + 1 < generator.lineCount() && generator.lines()[line + 1].startCharIdx <= c)
      ++line;
    lines.push_back(static_cast<char>('0' + line));
  }
  return lines;
}

TEST(TextGeneratorTest, WrapsGreedily) {
  const BoxFont font;
  struct Case {
    std::u16string text;
    float width;
    std::string lines;
  };
  const Case cases[] = {
      {u"abc\u00A0def", 60, "0000001"},           // no break at a no-break space
      {u"abc def", 60, "0000111"},                // after the blank, which stays on line 1
      {u"abcdef ghi", 60, "0000000111"},          // a blank hangs over the edge
      {u"ab\ncd", 200, "00011"},                  // a line feed ends its line
      {u"\u540d\u540d\u540d\u540d", 50, "0011"},  // wide characters break anywhere
      {u"abcdefgh", 5, "01234567"},               // a line holds at least one character
      {u"a<b>b</b>c", 200, "0000000000"},
  };
  for (const Case& c : cases) {
    TextGenerator generator;
    TextGenerationSettings settings = BoxSettings(font, c.width);
    settings.verticalOverflow = VerticalWrapMode::kOverflow;
    generator.Populate(c.text, settings);
    EXPECT_EQ(LinesOf(generator), c.lines) << ToUtf8(c.text);
  }
}

TEST(TextGeneratorTest, TruncationKeepsWholeLines) {
  const BoxFont font;
  TextGenerator generator;
  TextGenerationSettings settings = BoxSettings(font);
  settings.generationExtents = {200, 20};
  generator.Populate(u"abc\ndef", settings);
  EXPECT_EQ(generator.verts().size(), 4u * 4 + 4);
  EXPECT_EQ(generator.lineCount(), 1);
}

TEST(TextGeneratorTest, MarkupIsInvisibleAndQuadsAreSquares) {
  const BoxFont font;
  TextGenerator generator;
  generator.Populate(u"x<quad name=star size=20 width=1 />y", BoxSettings(font));
  EXPECT_EQ(At(generator, 4), (Vector2{-90, 54}));
  EXPECT_EQ(At(generator, 6), (Vector2{-70, 34}));
  const int y = 4 * 35;
  EXPECT_EQ(At(generator, y), (Vector2{-70, 48}));

  TextGenerator percent;
  percent.Populate(u"<quad name=a size=50% width=1 />", BoxSettings(font));
  EXPECT_EQ(At(percent, 1), (Vector2{-90, 44}));  // 50% of the font size

  TextGenerator wide;  // only ASCII digits make a size: this is text
  wide.Populate(u"<quad name=a size=\uFF12\uFF10 width=1 />", BoxSettings(font));
  EXPECT_EQ(At(wide, 4), (Vector2{-90, 48}));

  TextGenerator plain;
  plain.Populate(u"<u>a</b>", BoxSettings(font));   // no such tag: text
  EXPECT_EQ(At(plain, 4 * 4), (Vector2{-60, 34}));  // "<u>" took three advances
}

TEST(TextGeneratorTest, SurrogatePairGivesAGlyphAndAnEmptyQuad) {
  const BoxFont font;
  TextGenerator generator;
  generator.Populate(u"\U0001F600a", BoxSettings(font));
  ASSERT_EQ(generator.verts().size(), 16u);
  EXPECT_EQ(At(generator, 4), At(generator, 6));  // no size, no advance
  EXPECT_EQ(At(generator, 8), (Vector2{-90, 48}));
}

TEST(TextGeneratorTest, AlignmentIgnoresTrailingBlanks) {
  const BoxFont font;
  TextGenerator generator;
  TextGenerationSettings settings = BoxSettings(font);
  settings.textAnchor = TextAnchor::kMiddleRight;
  generator.Populate(u"ab  ", settings);
  EXPECT_EQ(At(generator, 0), (Vector2{80, 8}));  // middle: top 10, baseline -6
}

TEST(TextGeneratorTest, PreferredWidthIsTheWidestUnwrappedLine) {
  const BoxFont font;
  TextGenerator generator;
  generator.Populate(u"zz", BoxSettings(font));
  EXPECT_EQ(generator.GetPreferredWidth(u"abc \nab", BoxSettings(font, 10)), 40);
  EXPECT_EQ(generator.verts().size(), 12u);  // the last layout stays
  EXPECT_EQ(generator.GetPreferredWidth(u"\u00A0", BoxSettings(font, 10, 3)), 30);
}

TEST(TextGeneratorTest, DejaVuSansNoBreakSpace) {
  const auto font = FreeTypeFont::DejaVuSans();
  ASSERT_NE(font, nullptr);
  TextGenerator generator;
  const float width = generator.GetPreferredWidth(u"\u00A0", BoxSettings(*font));
  EXPECT_NEAR(width, 20.0 * 651 / 2048, 1e-4);
  EXPECT_EQ(std::ceil(10 / width), 2);
}

TEST(TextGeneratorTest, NoFontNoLayout) {
  TextGenerator generator;
  TextGenerationSettings settings;
  EXPECT_FALSE(generator.Populate(u"a", settings));
  EXPECT_TRUE(generator.verts().empty());
}

TEST(HtmlColorTest, ReadsHexAndNames) {
  EXPECT_EQ(ParseHtmlColor("#00FF0080"), (Color{0, 1, 0, 128 / 255.0f}));
  EXPECT_EQ(ParseHtmlColor("#f00"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ParseHtmlColor("#F00a"), (Color{1, 0, 0, 170 / 255.0f}));
  EXPECT_EQ(ParseHtmlColor("#aabbcc"), (Color{170 / 255.0f, 187 / 255.0f, 204 / 255.0f, 1}));
  EXPECT_EQ(ParseHtmlColor("Red"), (Color{1, 0, 0, 1}));
  for (const char* bad : {"", "#", "#12", "#12345", "#GGG", "nope", "#1234567"}) {
    EXPECT_FALSE(ParseHtmlColor(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace engine::ui
