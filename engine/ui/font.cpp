#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>

#include "engine/log.h"

namespace engine::ui {

const std::vector<std::uint8_t>& Font::faceBytes() const {
  static const std::vector<std::uint8_t> none;
  return none;
}

bool IsWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {

bool IsBlank(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x3000 || c == 0x09 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x202F || c == 0x205F;
}

}  // namespace

BoxFont::BoxFont(bool zeroWidthNoBreakSpace)
    : zeroWidthNoBreakSpace_(zeroWidthNoBreakSpace),
      name_(zeroWidthNoBreakSpace ? "Box (no-break space of no width)" : "Box") {}

FontMetrics BoxFont::Metrics(float pixelSize) const { return {0.8f * pixelSize, pixelSize}; }

GlyphMetrics BoxFont::Glyph(char32_t c, float pixelSize) const {
  GlyphMetrics glyph;
  glyph.advance = IsWideCharacter(c) ? pixelSize : 0.5f * pixelSize;
  if (c == 0xA0 && zeroWidthNoBreakSpace_) glyph.advance = 0;
  if (IsBlank(c)) {
    glyph.xMax = glyph.advance;
    return glyph;
  }
  glyph.xMax = glyph.advance;
  glyph.yMax = 0.7f * pixelSize;
  const bool descends = c == 'g' || c == 'j' || c == 'p' || c == 'q' || c == 'y';
  glyph.yMin = descends ? -0.2f * pixelSize : 0;
  return glyph;
}

namespace {

FT_Library Library() {
  // One library for the process, never released (faces may outlive statics).
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

struct FreeTypeFont::Face {
  FT_Face face = nullptr;
  float unitsPerEm = 1;
  ~Face() {
    if (face != nullptr) {
      const std::lock_guard lock(LibraryMutex());
      FT_Done_Face(face);
    }
  }
};

FreeTypeFont::FreeTypeFont(std::vector<std::uint8_t> bytes, std::string name,
                           std::unique_ptr<Face> face)
    : bytes_(std::move(bytes)), name_(std::move(name)), face_(std::move(face)) {}

FreeTypeFont::~FreeTypeFont() = default;

std::unique_ptr<FreeTypeFont> FreeTypeFont::FromBytes(std::vector<std::uint8_t> bytes,
                                                      std::string name) {
  auto face = std::make_unique<Face>();
  FT_Library library = Library();
  if (library == nullptr || bytes.empty()) {
    WriteToConsole(LogLevel::kError, "font \"" + name + "\" could not be read");
    return nullptr;
  }
  {
    const std::lock_guard lock(LibraryMutex());
    // FreeType reads the bytes in place: the font keeps them alive.
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           &face->face) != 0) {
      face->face = nullptr;
    }
  }
  if (face->face == nullptr || face->face->units_per_EM == 0) {
    WriteToConsole(LogLevel::kError, "font \"" + name + "\" could not be read");
    return nullptr;
  }
  face->unitsPerEm = static_cast<float>(face->face->units_per_EM);
  return std::unique_ptr<FreeTypeFont>(
      new FreeTypeFont(std::move(bytes), std::move(name), std::move(face)));
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), file.stem().string());
}

std::shared_ptr<FreeTypeFont> FreeTypeFont::DejaVuSans() {
  static const std::shared_ptr<FreeTypeFont> font = FromFile(TESSEL_DEJAVU_SANS);
  return font;
}

FontMetrics FreeTypeFont::Metrics(float pixelSize) const {
  const float scale = pixelSize / face_->unitsPerEm;
  return {static_cast<float>(face_->face->ascender) * scale,
          static_cast<float>(face_->face->height) * scale};
}

GlyphMetrics FreeTypeFont::Glyph(char32_t c, float pixelSize) const {
  auto found = glyphs_.find(c);
  if (found == glyphs_.end()) {
    GlyphMetrics units;
    FT_Face face = face_->face;
    // Index 0 is ".notdef": a missing character takes its metrics.
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
      const FT_Glyph_Metrics& m = face->glyph->metrics;
      units.advance = static_cast<float>(m.horiAdvance);
      if (m.width > 0 && m.height > 0 && !IsBlank(c)) {
        units.xMin = static_cast<float>(m.horiBearingX);
        units.xMax = static_cast<float>(m.horiBearingX + m.width);
        units.yMax = static_cast<float>(m.horiBearingY);
        units.yMin = static_cast<float>(m.horiBearingY - m.height);
      } else {
        units.xMax = units.advance;  // a blank: an empty box on the baseline
      }
    }
    found = glyphs_.emplace(c, units).first;
  }
  const float scale = pixelSize / face_->unitsPerEm;
  const GlyphMetrics& u = found->second;
  return {u.advance * scale, u.xMin * scale, u.yMin * scale, u.xMax * scale, u.yMax * scale};
}

}  // namespace engine::ui
