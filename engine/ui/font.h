#pragma once
// Fonts for the text generator. Metrics are in pixels at a pixel size (the
// font size times the text's pixels per unit); y grows upwards from the
// baseline.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

struct FontMetrics {
  float ascent = 0;
  float lineHeight = 0;
};

// One glyph relative to the pen on the baseline.
struct GlyphMetrics {
  float advance = 0;
  float xMin = 0;
  float yMin = 0;
  float xMax = 0;
  float yMax = 0;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const std::string& name() const = 0;
  virtual FontMetrics Metrics(float pixelSize) const = 0;
  virtual GlyphMetrics Glyph(char32_t c, float pixelSize) const = 0;
  // The TrueType bytes a renderer can draw with; empty for a synthetic font.
  virtual const std::vector<std::uint8_t>& faceBytes() const;
};

// Characters that take a full em: CJK ideographs, kana, Hangul, full-width
// forms and the ideographic space. Also where lines may break.
bool IsWideCharacter(char32_t c);

// A synthetic font with round metrics (F = pixel size): ascent 0.8 F, line
// height F, advance 0.5 F (F for wide characters); glyph boxes from the
// baseline to 0.7 F, down to -0.2 F for "gjpqy".
class BoxFont final : public Font {
 public:
  // `zeroWidthNoBreakSpace`: U+00A0 advances by nothing (a font that lacks
  // it, for the placeholder limits).
  explicit BoxFont(bool zeroWidthNoBreakSpace = false);
  const std::string& name() const override { return name_; }
  FontMetrics Metrics(float pixelSize) const override;
  GlyphMetrics Glyph(char32_t c, float pixelSize) const override;

 private:
  bool zeroWidthNoBreakSpace_;
  std::string name_;
};

// A TrueType font read with FreeType, unhinted; a character it lacks takes
// the metrics of its ".notdef" glyph. No kerning or shaping. Main thread.
class FreeTypeFont final : public Font {
 public:
  // nullptr (after one error line on stderr) when the bytes are no font.
  static std::unique_ptr<FreeTypeFont> FromBytes(std::vector<std::uint8_t> bytes, std::string name);
  static std::unique_ptr<FreeTypeFont> FromFile(const std::filesystem::path& file);
  // DejaVu Sans, as found when the project was configured.
  static std::shared_ptr<FreeTypeFont> DejaVuSans();
  ~FreeTypeFont() override;

  const std::string& name() const override { return name_; }
  FontMetrics Metrics(float pixelSize) const override;
  GlyphMetrics Glyph(char32_t c, float pixelSize) const override;
  const std::vector<std::uint8_t>& faceBytes() const override { return bytes_; }

 private:
  struct Face;
  FreeTypeFont(std::vector<std::uint8_t> bytes, std::string name, std::unique_ptr<Face> face);

  std::vector<std::uint8_t> bytes_;
  std::string name_;
  std::unique_ptr<Face> face_;
  // In font units; filled on first use of each character.
  mutable std::unordered_map<char32_t, GlyphMetrics> glyphs_;
};

}  // namespace engine::ui
