#pragma once
// The UI text: a UTF-8 string laid out by the text generator in its
// rectangle. Without a font it draws nothing. Its mesh is every quad the
// generator gives but the extra last one, in local units (generator units
// divided by the pixels per unit), moved by the pixel-snap shift when the
// canvas snaps to pixels.

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_generator.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  const std::shared_ptr<const Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<const Font> font);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);
  HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  // The canvas's scale factor (1 outside a canvas).
  float pixelsPerUnit() const;
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The layout of the last mesh rebuild.
  const TextGenerator& cachedTextGenerator() const { return generator_; }
  TextGenerator& cachedTextGenerator() { return generator_; }
  // The UTF-16 string the last mesh was laid out from (quad q of the mesh
  // is its unit q).
  const std::u16string& meshText() const { return meshText_; }

  std::string TypeName() const override { return "Text"; }

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override;
  // Adds the base mesh of `verts` (a generator's output) to `builder`.
  void AddBaseMesh(const std::vector<UIVertex>& verts, MeshBuilder& builder) const;
  // The shift that snapping the alignment's reference point to the pixel
  // grid gives (zero unless the canvas snaps).
  Vector2 SnapShift() const;
  void SetMeshText(std::u16string text) { meshText_ = std::move(text); }

 private:
  std::string text_;
  std::shared_ptr<const Font> font_;
  float fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  float lineSpacing_ = 1;
  bool richText_ = true;
  HorizontalWrapMode horizontal_ = HorizontalWrapMode::kWrap;
  VerticalWrapMode vertical_ = VerticalWrapMode::kTruncate;
  TextGenerator generator_;
  std::u16string meshText_;
};

}  // namespace engine::ui
