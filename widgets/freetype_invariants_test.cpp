// Geometry checks on DejaVu Sans over seeded texts, measured independently
// from the generator's quads: a bar lies under the lowest glyph bottom of
// its line piece, there is one bar per line the run covers, and an icon's
// placeholder run never wraps inside unless it starts a line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/random.h"
#include "engine/ui/unicode.h"
#include "testing/canvas_fixture.h"
#include "widgets/rich_text.h"

namespace widgets {
namespace {

using testkit::CanvasFixture;

const char* const kWords[] = {"gap", "quay",          "Type", "jolly", "AV",
                              "x",   "\u00E9t\u00E9", "mm",   "pig",   "ok"};

// The line of each laid-out character (by the line records).
int LineOf(const engine::ui::TextGenerator& generator, int character) {
  int line = 0;
  while (line + 1 < generator.lineCount() &&
         generator.lines()[static_cast<std::size_t>(line + 1)].startCharIdx <= character) {
    ++line;
  }
  return line;
}

class FreeTypeInvariantsTest : public ::testing::Test {
 protected:
  std::string RandomWords(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ' ';
      text += kWords[random_.Next(std::size(kWords))];
    }
    return text;
  }
  RichText& Widget(float width) {
    RichText& widget = fixture_.AddText<RichText>("rich", {width, 300},
                                                  engine::ui::FreeTypeFont::DejaVuSans(), 20);
    widget.SetShowClickArea(false);
    return widget;
  }

  CanvasFixture fixture_;
  base::RandomSource random_{99};
};

TEST_F(FreeTypeInvariantsTest, BarsLieUnderTheLowestGlyphOfEachLine) {
  for (int round = 0; round < 60; ++round) {
    RichText& widget = Widget(static_cast<float>(60 + random_.Next(120)));
    const std::string inner = RandomWords(2 + static_cast<int>(random_.Next(6)));
    const std::string open = "<material=underline h=2>";
    const std::string prefix = RandomWords(static_cast<int>(random_.Next(3))) + " ";
    widget.SetText(prefix + open + inner + "</material> end");
    fixture_.Frame();
    const auto& generator = widget.cachedTextGenerator();
    const auto& verts = generator.verts();
    const int first = static_cast<int>(engine::ui::ToUtf16(prefix + open).size());
    const int last = first + static_cast<int>(engine::ui::ToUtf16(inner).size()) - 1;
    std::map<int, float> lowest;  // line -> lowest glyph bottom
    for (int c = first; c <= last && c < generator.characterCountVisible(); ++c) {
      const float bottom = verts[static_cast<std::size_t>(4 * c + 2)].position.y;
      const int line = LineOf(generator, c);
      lowest[line] = lowest.count(line) ? std::min(lowest[line], bottom) : bottom;
    }
    const auto& bars = widget.imageInfoList();
    ASSERT_EQ(bars.size(), lowest.size()) << widget.text();
    std::size_t b = 0;
    for (const auto& [line, bottom] : lowest) {
      const auto& bar = bars[b++];
      // The pivot is in the middle: the bar's position has no pivot term.
      EXPECT_NEAR(bar.position.y + bar.size.y * 0.5f, bottom, 1e-3) << widget.text();
    }
    fixture_.world().DestroyImmediate(widget.sceneObject());
  }
}

TEST_F(FreeTypeInvariantsTest, IconRunsStartALineOrStayOnOne) {
  for (int round = 0; round < 60; ++round) {
    RichText& widget = Widget(static_cast<float>(60 + random_.Next(120)));
    std::string text;
    for (int i = 0; i < 3; ++i) {
      text += RandomWords(1 + static_cast<int>(random_.Next(3)));
      text += "<icon name=s w=" + std::to_string(1 + random_.Next(3)) + "/>";
    }
    widget.SetText(text);
    fixture_.Frame();
    const auto& generator = widget.cachedTextGenerator();
    for (const auto& icon : widget.imageInfoList()) {
      const int start = icon.startVertex / 4;
      const int end = std::min(start + icon.vertexLength / 4, generator.characterCountVisible());
      const int line = LineOf(generator, start);
      const bool startsLine =
          generator.lines()[static_cast<std::size_t>(line)].startCharIdx >= start - 2;
      bool oneLine = true;
      for (int c = start; c < end; ++c) oneLine = oneLine && LineOf(generator, c) == line;
      EXPECT_TRUE(oneLine || startsLine) << widget.text();
    }
    fixture_.world().DestroyImmediate(widget.sceneObject());
  }
}

}  // namespace
}  // namespace widgets
