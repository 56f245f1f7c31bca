#pragma once
// Widens a text's letter spacing: quad q of the mesh (counting every quad,
// across line breaks) moves right by q times the spacing.

#include "engine/ui/graphic.h"

namespace widgets {

class TextSpacing : public engine::ui::MeshEffect {
 public:
  float textSpacing() const { return textSpacing_; }
  void SetTextSpacing(float spacing);
  void ModifyMesh(engine::ui::MeshBuilder& builder) override;
  std::string TypeName() const override { return "TextSpacing"; }

 private:
  float textSpacing_ = 1;  // local units per character
  std::vector<engine::ui::UIVertex> stream_;
};

}  // namespace widgets
