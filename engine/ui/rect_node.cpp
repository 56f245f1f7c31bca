#include "engine/ui/rect_node.h"

#include "engine/scene_object.h"

namespace engine::ui {

void RectNode::SetAnchorMin(const Vector2& anchor) {
  anchorMin_ = anchor;
  ApplyLayout();
}
void RectNode::SetAnchorMax(const Vector2& anchor) {
  anchorMax_ = anchor;
  ApplyLayout();
}
void RectNode::SetPivot(const Vector2& pivot) {
  pivot_ = pivot;
  ApplyLayout();
}
void RectNode::SetAnchoredPosition(const Vector2& position) {
  anchoredPosition_ = position;
  ApplyLayout();
}
void RectNode::SetSizeDelta(const Vector2& delta) {
  sizeDelta_ = delta;
  ApplyLayout();
}

Vector2 RectNode::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
          anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectNode::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectNode::SetOffsetMin(const Vector2& offset) {
  const Vector2 current = offsetMin();
  const Vector2 shift{offset.x - current.x, offset.y - current.y};
  sizeDelta_ = {sizeDelta_.x - shift.x, sizeDelta_.y - shift.y};
  anchoredPosition_ = {anchoredPosition_.x + shift.x * (1 - pivot_.x),
                       anchoredPosition_.y + shift.y * (1 - pivot_.y)};
  ApplyLayout();
}

void RectNode::SetOffsetMax(const Vector2& offset) {
  const Vector2 current = offsetMax();
  const Vector2 shift{offset.x - current.x, offset.y - current.y};
  sizeDelta_ = {sizeDelta_.x + shift.x, sizeDelta_.y + shift.y};
  anchoredPosition_ = {anchoredPosition_.x + shift.x * pivot_.x,
                       anchoredPosition_.y + shift.y * pivot_.y};
  ApplyLayout();
}

Rect RectNode::ParentRect() const {
  const Transform* parent = transform().parent();
  const RectNode* node =
      parent != nullptr ? parent->sceneObject().GetComponent<RectNode>() : nullptr;
  return node != nullptr ? node->rect() : Rect{};
}

Vector2 RectNode::size() const {
  const Rect parent = ParentRect();
  return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectNode::rect() const {
  const Vector2 extent = size();
  return {-pivot_.x * extent.x, -pivot_.y * extent.y, extent.x, extent.y};
}

void RectNode::SetSize(const Vector2& wanted) {
  const Rect parent = ParentRect();
  sizeDelta_ = {wanted.x - parent.width * (anchorMax_.x - anchorMin_.x),
                wanted.y - parent.height * (anchorMax_.y - anchorMin_.y)};
  ApplyLayout();
}

void RectNode::SetCenterAnchors() {
  const Vector2 keep = size();
  anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
  SetSize(keep);
}

Vector2 RectNode::Reference() const {
  const Rect parent = ParentRect();
  return {parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectNode::ApplyLayout() {
  const Vector2 reference = Reference();
  Transform& placed = transform();
  placed.SetLocalPosition({reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y,
                           placed.localPosition().z});
}

void RectNode::SyncFromTransform() {
  const Vector2 reference = Reference();
  const Vector3& local = transform().localPosition();
  anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
}

void SetParentKeepingWorld(Transform& child, Transform* parent) {
  if (!child.SetParent(parent, /*worldPositionStays=*/true)) return;
  if (auto* node = child.sceneObject().GetComponent<RectNode>()) node->SyncFromTransform();
}

}  // namespace engine::ui
