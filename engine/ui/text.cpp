#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene_object.h"
#include "engine/ui/unicode.h"

namespace engine::ui {

namespace {

template <class T>
void Change(Text& text, T& field, T value) {
  if (field == value) return;
  field = std::move(value);
  text.SetVerticesDirty();
}

}  // namespace

void Text::SetText(std::string text) { Change(*this, text_, std::move(text)); }
void Text::SetFont(std::shared_ptr<const Font> font) { Change(*this, font_, std::move(font)); }
void Text::SetFontSize(float size) {
  if (std::isfinite(size) && size >= 0) Change(*this, fontSize_, size);
}
void Text::SetAlignment(TextAnchor alignment) { Change(*this, alignment_, alignment); }
void Text::SetLineSpacing(float spacing) {
  if (std::isfinite(spacing)) Change(*this, lineSpacing_, spacing);
}
void Text::SetSupportRichText(bool on) { Change(*this, richText_, on); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { Change(*this, horizontal_, mode); }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { Change(*this, vertical_, mode); }

float Text::pixelsPerUnit() const {
  const Canvas* above = canvas();
  return above != nullptr ? above->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings settings;
  settings.font = font_.get();
  settings.fontSize = fontSize_;
  settings.scaleFactor = pixelsPerUnit();
  settings.generationExtents = extents;
  settings.pivot = rectNode().pivot();
  settings.textAnchor = alignment_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = richText_;
  settings.horizontalOverflow = horizontal_;
  settings.verticalOverflow = vertical_;
  settings.color = color();
  return settings;
}

Vector2 Text::SnapShift() const {
  const Canvas* above = canvas();
  if (above == nullptr || !above->pixelPerfect()) return {};
  const Rect r = rectNode().rect();
  const Vector2 pivot = AnchorPivot(alignment_);
  const Vector2 reference{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  const float ppu = pixelsPerUnit();
  // Snap the reference point's screen pixel.
  const Vector3 world = transform().TransformPoint({reference.x, reference.y, 0});
  const Vector3 snapped = transform().InverseTransformPoint(
      {std::round(world.x * ppu) / ppu, std::round(world.y * ppu) / ppu, 0});
  return {snapped.x - reference.x, snapped.y - reference.y};
}

void Text::AddBaseMesh(const std::vector<UIVertex>& verts, MeshBuilder& builder) const {
  const float unit = 1.0f / pixelsPerUnit();
  const Vector2 shift = SnapShift();
  const std::size_t drawn = verts.size() >= 4 ? verts.size() - 4 : 0;
  UIVertex quad[4];
  for (std::size_t i = 0; i + 4 <= drawn; i += 4) {
    for (std::size_t j = 0; j < 4; ++j) {
      quad[j] = verts[i + j];
      quad[j].position.x = quad[j].position.x * unit + shift.x;
      quad[j].position.y = quad[j].position.y * unit + shift.y;
    }
    builder.AddUIVertexQuad(quad);
  }
}

void Text::OnPopulateMesh(MeshBuilder& builder) {
  if (!font_) return;
  std::u16string text16 = ToUtf16(text_);
  generator_.Populate(text16, GetGenerationSettings(rectNode().size()));
  AddBaseMesh(generator_.verts(), builder);
  SetMeshText(std::move(text16));
}

}  // namespace engine::ui
