#include "widgets/text_spacing.h"

#include <cmath>

#include "engine/scene_object.h"

namespace widgets {

void TextSpacing::SetTextSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing == textSpacing_) return;
  textSpacing_ = spacing;
  if (auto* graphic = sceneObject().GetComponent<engine::ui::Graphic>()) {
    graphic->SetVerticesDirty();
  }
}

void TextSpacing::ModifyMesh(engine::ui::MeshBuilder& builder) {
  builder.GetUIVertexStream(stream_);
  // The triangle stream holds quad vertices 0, 1, 2, 2, 3, 0: positions 0-2
  // and 4 carry each vertex once.
  for (std::size_t k = 6; k < stream_.size(); ++k) {
    const std::size_t quad = k / 6;
    const std::size_t slot = k % 6;
    if (slot == 3 || slot == 5) continue;
    engine::ui::UIVertex vertex = stream_[k];
    vertex.position.x += static_cast<float>(quad) * textSpacing_;
    const std::size_t target = 4 * quad + (slot <= 2 ? slot : 3);
    builder.SetUIVertex(vertex, static_cast<int>(target));
  }
}

}  // namespace widgets
