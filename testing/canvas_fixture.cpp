#include "testing/canvas_fixture.h"

namespace testkit {

CanvasFixture::CanvasFixture(int pixelWidth, int pixelHeight, float scale) {
  engine::SceneObject& root = world_.CreateObject("Canvas");
  canvas_ = root.AddComponent<engine::ui::Canvas>();
  canvas_->SetScaleFactor(scale);
  canvas_->SetPixelSize(pixelWidth, pixelHeight);
}

void CanvasFixture::Place(engine::ui::RectNode& node, engine::Vector2 size, engine::Vector2 pivot) {
  node.SetAnchorMin({0.5f, 0.5f});
  node.SetAnchorMax({0.5f, 0.5f});
  node.SetPivot(pivot);
  node.SetSizeDelta(size);
  node.SetAnchoredPosition({0, 0});
}

engine::Vector2 CanvasFixture::LocalToScreen(const engine::ui::RectNode& node,
                                             engine::Vector2 local) const {
  const engine::Vector3 world = node.transform().TransformPoint({local.x, local.y, 0});
  return {world.x * canvas_->scaleFactor(), world.y * canvas_->scaleFactor()};
}

std::shared_ptr<const engine::ui::Font> CanvasFixture::BoxFont() {
  static const auto font = std::make_shared<const engine::ui::BoxFont>();
  return font;
}

}  // namespace testkit
