#pragma once
// The text generator: lays a UTF-16 string out in a rectangle and gives four
// vertices for every character (markup, spaces and line breaks included, as
// empty quads), in string order, each quad top-left, top-right,
// bottom-right, bottom-left, then one extra quad at the final pen that is
// never drawn. Positions are in generator units (local units times the
// scale factor), origin at the rectangle's pivot, y up.
//
// Its own markup (with rich text on): <b>, <i>, <size=N>, <color=V>,
// <material=V...>, their closing tags, and <quad ... size=N ... /> are
// invisible, unpaired too; a quad's first character is a square of side N
// (N% of the font size with a "%") on the baseline. Any other <...> is text.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};
// (0, 1) for upper left ... (1, 0) for lower right.
Vector2 AnchorPivot(TextAnchor anchor);

enum class HorizontalWrapMode { kWrap, kOverflow };
enum class VerticalWrapMode { kTruncate, kOverflow };

struct TextGenerationSettings {
  const Font* font = nullptr;
  float fontSize = 14;        // local units
  float scaleFactor = 1;      // generator units per local unit
  Vector2 generationExtents;  // the rectangle's size, local units
  Vector2 pivot{0.5f, 0.5f};
  TextAnchor textAnchor = TextAnchor::kUpperLeft;
  float lineSpacing = 1;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::kTruncate;
  Color color = Color::White();
};

struct UICharInfo {
  Vector2 cursorPos;  // pen x and the line's top
  float charWidth = 0;
};

struct UILineInfo {
  int startCharIdx = 0;
  float topY = 0;
  float height = 0;
};

class TextGenerator {
 public:
  // Replaces the last layout. False (and an empty layout) without a font.
  bool Populate(std::u16string_view text, const TextGenerationSettings& settings);
  // The widest line when nothing wraps (lines split at line feeds only),
  // trailing blanks included, in generator units. Leaves the last layout.
  float GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings) const;

  const std::vector<UIVertex>& verts() const { return verts_; }
  // characterCountVisible() + 1 records.
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  int characterCountVisible() const { return static_cast<int>(characters_.size()) - 1; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

  // How one UTF-16 unit lays out (for renderers and tests).
  struct Item {
    float advance = 0;
    GlyphMetrics box;
    bool lineFeed = false;
    bool markup = false;
  };

 private:
  std::vector<Item> items_;
  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
};

// The side of a quad tag's square in local units: "N" is N, "N%" is N% of
// `fontSize`; 0 for anything else. Never more than 1e9.
float QuadTagSize(std::u16string_view size, float fontSize);

// The items of `text` under `settings` (font required), one per unit.
void ClassifyText(std::u16string_view text, const TextGenerationSettings& settings,
                  std::vector<TextGenerator::Item>& items);

}  // namespace engine::ui
