#include "widgets/rich_text_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/unicode.h"

namespace widgets {
namespace {

using engine::ui::Color;

struct Found {
  int start;
  int end;
  std::string name;
  friend bool operator==(const Found&, const Found&) = default;
};

std::vector<Found> Tags(RichTextParser& parser, const std::string& text) {
  std::vector<Found> found;
  for (const auto& tag : parser.Parse(engine::ui::ToUtf16(text))) {
    const auto& underline = static_cast<const RichTextUnderlineTag&>(*tag);
    EXPECT_EQ(underline.tagType(), RichTextTagType::Underline);
    found.push_back({tag->start, tag->end, underline.eventName});
  }
  return found;
}

TEST(RichTextParserTest, PairsTagsInClosingOrder) {
  struct Case {
    std::string text;
    std::vector<Found> tags;
  };
  const std::string twenty(20, 'x');
  const Case cases[] = {
      {twenty + "<material=underline>abc</material>", {{40, 42, ""}}},
      {twenty + "<material=underline>abc</material >", {}},  // not a closing tag
      {"<material=underline>a<material=#f00>b</material>c</material>", {{20, 48, ""}}},
      {"<material=underline n=o>a<material=underline n=i>b</material>c</material>",
       {{49, 49, "i"}, {24, 61, "o"}}},
      {"<material=underline></material>", {}},        // nothing inside
      {"</material>abc<material=underline>abc", {}},  // unpaired both ways
      {"<material=bold>a</material>", {}},            // another value
      {"<material=underline>a</material></material>", {{20, 20, ""}}},
  };
  RichTextParser parser;
  for (const Case& c : cases) EXPECT_EQ(Tags(parser, c.text), c.tags) << c.text;
}

TEST(RichTextParserTest, ReadsParameters) {
  RichTextParser parser;
  const auto& tags = parser.Parse(u"<material=underline c=#00FF0080 h=3 n=ev p=a=b>x</material>");
  ASSERT_EQ(tags.size(), 1u);
  const auto& tag = static_cast<const RichTextUnderlineTag&>(*tags[0]);
  EXPECT_EQ(tag.color, (Color{0, 1, 0, 128 / 255.0f}));
  EXPECT_EQ(tag.height, 3);
  EXPECT_EQ(tag.eventName, "ev");
  EXPECT_EQ(tag.eventParameter, "a=b");
}

TEST(RichTextParserTest, BadValuesFallBack) {
  struct Case {
    std::u16string parameters;
    Color color;
    float height;
  };
  const Color red{1, 0, 0, 1};
  const Case cases[] = {
      {u"c=#f00 c=nope", red, 1},  // a colour that does not parse keeps the last one
      {u"c=#F00 h=x", red, 0},     // a thickness that does not parse is 0
      {u"c=RED h=nan", red, 0},
      {u"h=inf", Color::White(), 0},
      {u"h=1e999", Color::White(), 0},
      {u"h=2\u3000c=#0000ff", Color{0, 0, 1, 1}, 2},  // an ideographic space separates
      {u"h=2,5", Color::White(), 0},                  // no locale: a comma is no decimal point
  };
  for (const Case& c : cases) {
    RichTextParser parser;
    const auto& tags = parser.Parse(u"<material=underline " + c.parameters + u">x</material>");
    ASSERT_EQ(tags.size(), 1u) << engine::ui::ToUtf8(c.parameters);
    const auto& tag = static_cast<const RichTextUnderlineTag&>(*tags[0]);
    EXPECT_EQ(tag.color, c.color) << engine::ui::ToUtf8(c.parameters);
    EXPECT_EQ(tag.height, c.height) << engine::ui::ToUtf8(c.parameters);
  }
}

}  // namespace
}  // namespace widgets
