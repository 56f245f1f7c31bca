#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine::ui {

RectNode& Graphic::rectNode() const {
  RectNode* node = sceneObject().GetComponent<RectNode>();
  if (node == nullptr) node = sceneObject().AddComponent<RectNode>();
  if (node == nullptr) throw std::logic_error(ToString() + " has no RectNode");
  return *node;
}

Canvas* Graphic::canvas() const {
  for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
    if (auto* found = at->sceneObject().GetComponent<Canvas>()) return found;
  }
  return nullptr;
}

void Graphic::Awake() { SetVerticesDirty(); }

void Graphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetVerticesDirty() { world().canvasUpdates().Queue(*this); }

void Graphic::RebuildMesh() {
  builder_.Clear();
  OnPopulateMesh(builder_);
  for (MeshEffect* effect : sceneObject().GetComponents<MeshEffect>()) {
    if (effect->enabled()) effect->ModifyMesh(builder_);
  }
  builder_.FillMesh(mesh_);
}

void Graphic::OnPopulateMesh(MeshBuilder& builder) {
  const Rect r = rectNode().rect();
  const UIVertex quad[4] = {{{r.xMin(), r.yMax(), 0}, color_, {0, 1}},
                            {{r.xMax(), r.yMax(), 0}, color_, {1, 1}},
                            {{r.xMax(), r.yMin(), 0}, color_, {1, 0}},
                            {{r.xMin(), r.yMin(), 0}, color_, {0, 0}}};
  builder.AddUIVertexQuad(quad);
}

void MeshEffect::Awake() {
  if (auto* graphic = sceneObject().GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  rectNode().SetSize({sprite_->rect.width, sprite_->rect.height});
  SetVerticesDirty();
}

void Canvas::Awake() {
  if (sceneObject().GetComponent<RectNode>() == nullptr) sceneObject().AddComponent<RectNode>();
  SetPixelSize(world().screen().width(), world().screen().height());
}

void Canvas::SetPixelSize(int width, int height) {
  pixelWidth_ = std::max(0, width);
  pixelHeight_ = std::max(0, height);
  Place();
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  scaleFactor_ = factor;
  Place();
}

void Canvas::Place() {
  auto* node = sceneObject().GetComponent<RectNode>();
  const float width = static_cast<float>(pixelWidth_) / scaleFactor_;
  const float height = static_cast<float>(pixelHeight_) / scaleFactor_;
  node->SetAnchorMin({0, 0});
  node->SetAnchorMax({0, 0});
  node->SetPivot({0.5f, 0.5f});
  node->SetSizeDelta({width, height});
  node->SetAnchoredPosition({width * 0.5f, height * 0.5f});
}

void CanvasUpdateRegistry::Queue(Graphic& graphic) {
  if (graphic.queued_) return;
  graphic.queued_ = true;
  queue_.emplace_back(&graphic);
}

std::vector<Handle<Graphic>> CanvasUpdateRegistry::Take() {
  std::vector<Handle<Graphic>> taken;
  taken.swap(queue_);
  for (const auto& graphic : taken) {
    if (graphic) graphic->queued_ = false;
  }
  return taken;
}

void CanvasUpdateRegistry::Rebuild(Graphic& graphic) { graphic.RebuildMesh(); }

std::optional<Vector2> ScreenPointToLocal(const RectNode& node, Vector2 screen) {
  const Canvas* canvas = nullptr;
  for (const Transform* at = &node.transform(); at != nullptr && canvas == nullptr;
       at = at->parent()) {
    canvas = at->sceneObject().GetComponent<Canvas>();
  }
  if (canvas == nullptr) return std::nullopt;
  const Vector2 point = canvas->ScreenToCanvas(screen);
  const Vector3 local = node.transform().InverseTransformPoint({point.x, point.y, 0});
  return Vector2{local.x, local.y};
}

}  // namespace engine::ui
