#include "engine/ui/png_renderer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unicode/utf16.h>

#include <map>
#include <memory>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

FT_Library RendererLibrary() {
  // Never released: cairo may keep font faces until the process ends.
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

// A FreeType face over its own copy of the font bytes; cairo owns it
// through the font face's user data and frees it with the face.
struct FaceHolder {
  std::vector<std::uint8_t> bytes;
  FT_Face face = nullptr;
  ~FaceHolder() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

const cairo_user_data_key_t kFaceKey{};

class Painter {
 public:
  Painter(cairo_t* cr, const Canvas& canvas, const PngRenderOptions& options)
      : cr_(cr),
        scale_(canvas.scaleFactor()),
        height_(static_cast<double>(canvas.pixelHeight())),
        options_(options) {}
  ~Painter() {
    for (auto& [font, face] : faces_) {
      if (face.cairo != nullptr) cairo_font_face_destroy(face.cairo);
    }
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void Visit(const Transform& at) {
    const SceneObject& object = at.sceneObject();
    if (!object.activeSelf()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      Draw(*graphic);
      if (options_.outlines) Outline(*graphic, options_.outlines(*graphic));
    }
    for (const Transform* child : at.children()) Visit(*child);
  }

 private:
  struct Face {
    cairo_font_face_t* cairo = nullptr;
    FT_Face ft = nullptr;
  };

  // A local point of `graphic` in surface pixels (y down).
  std::pair<double, double> Pixel(const Graphic& graphic, float x, float y) const {
    const Vector3 world = graphic.transform().TransformPoint({x, y, 0});
    return {world.x * scale_, height_ - world.y * scale_};
  }

  void SetColor(const Color& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

  void PathRect(const Graphic& graphic, float x0, float y0, float x1, float y1) {
    const auto [ax, ay] = Pixel(graphic, x0, y1);
    const auto [bx, by] = Pixel(graphic, x1, y0);
    cairo_rectangle(cr_, ax, ay, bx - ax, by - ay);
  }

  void FillQuads(const Graphic& graphic) {
    const auto& v = graphic.mesh().vertices;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
      SetColor(v[q].color);
      PathRect(graphic, v[q + 3].position.x, v[q + 3].position.y, v[q + 1].position.x,
               v[q + 1].position.y);
      cairo_fill(cr_);
    }
  }

  void Draw(const Graphic& graphic) {
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) return DrawText(*text);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) return DrawImage(*image);
    FillQuads(graphic);
  }

  void DrawImage(const Image& image) {
    const auto& v = image.mesh().vertices;
    if (v.size() < 4) return;
    const Texture* texture = image.sprite() ? image.sprite()->texture.get() : nullptr;
    if (texture == nullptr) return FillQuads(image);
    const auto [x0, y0] = Pixel(image, v[0].position.x, v[0].position.y);
    const auto [x1, y1] = Pixel(image, v[2].position.x, v[2].position.y);
    if (x1 <= x0 || y1 <= y0) return;
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(texture->pixels())),
        CAIRO_FORMAT_ARGB32, texture->width(), texture->height(), texture->stride());
    cairo_save(cr_);
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr_);
    cairo_translate(cr_, x0, y0);
    cairo_scale(cr_, (x1 - x0) / texture->width(), (y1 - y0) / texture->height());
    cairo_set_source_surface(cr_, source, 0, 0);
    cairo_paint_with_alpha(cr_, image.color().a);
    cairo_restore(cr_);
    cairo_surface_destroy(source);
  }

  Face* FaceOf(const Font& font) {
    auto found = faces_.find(&font);
    if (found != faces_.end()) return found->second.cairo ? &found->second : nullptr;
    Face& face = faces_[&font];
    if (font.faceBytes().empty() || RendererLibrary() == nullptr) return nullptr;
    auto holder = std::make_unique<FaceHolder>();
    holder->bytes = font.faceBytes();
    if (FT_New_Memory_Face(RendererLibrary(), holder->bytes.data(),
                           static_cast<FT_Long>(holder->bytes.size()), 0, &holder->face) != 0) {
      holder->face = nullptr;
      return nullptr;
    }
    face.ft = holder->face;
    face.cairo = cairo_ft_font_face_create_for_ft_face(holder->face, 0);
    const auto destroy = [](void* data) {
      std::unique_ptr<FaceHolder>(static_cast<FaceHolder*>(data));
    };
    if (cairo_font_face_set_user_data(face.cairo, &kFaceKey, holder.get(), destroy) ==
        CAIRO_STATUS_SUCCESS) {
      holder.release();  // cairo frees it with the face
    }
    return &face;
  }

  void DrawText(const Text& text) {
    if (!text.font()) return;
    const auto& v = text.mesh().vertices;
    const std::u16string& units = text.meshText();
    Face* face = FaceOf(*text.font());
    if (face == nullptr) return FillQuads(text);
    const float ppu = text.pixelsPerUnit();
    const float pixelSize = text.fontSize() * ppu;
    cairo_set_font_face(cr_, face->cairo);
    cairo_set_font_size(cr_, text.fontSize() * scale_);
    for (std::size_t q = 0; q * 4 + 3 < v.size() && q < units.size(); ++q) {
      const UIVertex& topLeft = v[4 * q];
      const UIVertex& bottomRight = v[4 * q + 2];
      if (topLeft.position.y <= bottomRight.position.y) continue;  // an empty quad
      char32_t c = units[q];
      if (U16_IS_LEAD(units[q]) && q + 1 < units.size() && U16_IS_TRAIL(units[q + 1])) {
        c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(units[q], units[q + 1]));
      }
      const GlyphMetrics glyph = text.font()->Glyph(c, pixelSize);
      const float penX = topLeft.position.x - glyph.xMin / ppu;
      const float baseline = topLeft.position.y - glyph.yMax / ppu;
      const auto [x, y] = Pixel(text, penX, baseline);
      cairo_glyph_t shown{FT_Get_Char_Index(face->ft, static_cast<FT_ULong>(c)), x, y};
      SetColor(topLeft.color);
      cairo_show_glyphs(cr_, &shown, 1);
    }
  }

  void Outline(const Graphic& graphic, const std::vector<Rect>& rects) {
    SetColor(options_.outlineColor);
    cairo_set_line_width(cr_, 1);
    for (const Rect& r : rects) {
      PathRect(graphic, r.xMin(), r.yMin(), r.xMax(), r.yMax());
      cairo_stroke(cr_);
    }
  }

  cairo_t* cr_;
  double scale_;
  double height_;
  const PngRenderOptions& options_;
  std::map<const Font*, Face> faces_;
};

}  // namespace

bool RenderCanvasToPng(const Canvas& canvas, const std::filesystem::path& file,
                       const PngRenderOptions& options, Log& log) {
  const int width = std::max(1, canvas.pixelWidth());
  const int height = std::max(1, canvas.pixelHeight());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  {
    const Color& b = options.background;
    cairo_set_source_rgba(cr, b.r, b.g, b.b, b.a);
    cairo_paint(cr);
    Painter painter(cr, canvas, options);
    painter.Visit(canvas.transform());
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    log.Error("PNG \"" + file.string() + "\" not written: " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace engine::ui
