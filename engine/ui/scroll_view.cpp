#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOn(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float MaxOn(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float SizeOn(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// Overshoot smaller than this counts as none.
constexpr float kSettled = 0.001f;

}  // namespace

RectNode* ScrollView::viewport() const {
  if (RectNode* set = viewport_.get()) return set;
  return sceneObject().GetComponent<RectNode>();
}

bool ScrollView::Bounds(Rect& content, Rect& view) const {
  const RectNode* node = content_.get();
  const RectNode* port = viewport();
  if (node == nullptr || port == nullptr) return false;
  view = port->rect();
  const Rect own = node->rect();
  const Vector3 low = port->transform().InverseTransformPoint(
      node->transform().TransformPoint({own.xMin(), own.yMin(), 0}));
  const Vector3 high = port->transform().InverseTransformPoint(
      node->transform().TransformPoint({own.xMax(), own.yMax(), 0}));
  content = {low.x, low.y, high.x - low.x, high.y - low.y};
  return true;
}

float ScrollView::NormalizedOn(int axis) const {
  Rect content, view;
  if (!Bounds(content, view)) return 0;
  const float spare = SizeOn(content, axis) - SizeOn(view, axis);
  if (!(spare > 0)) return 0;
  return (MinOn(view, axis) - MinOn(content, axis)) / spare;
}

void ScrollView::SetNormalizedOn(int axis, float value) {
  Rect content, view;
  if (!Bounds(content, view) || std::isnan(value)) return;
  const float spare = SizeOn(content, axis) - SizeOn(view, axis);
  if (!(spare > 0)) return;
  Vector2 delta;
  On(delta, axis) = (MinOn(view, axis) - value * spare) - MinOn(content, axis);
  MoveContent(delta);
}

Vector2 ScrollView::Overshoot() const {
  Rect content, view;
  Vector2 offset;
  if (movement == Movement::Free || !Bounds(content, view)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float toMin = MinOn(view, axis) - MinOn(content, axis);
    const float toMax = MaxOn(view, axis) - MaxOn(content, axis);
    if (SizeOn(content, axis) <= SizeOn(view, axis)) {
      // A short content sits at the start: the left, or the top.
      On(offset, axis) = axis == 0 ? toMin : toMax;
    } else if (toMin < -kSettled) {
      On(offset, axis) = toMin;
    } else if (toMax > kSettled) {
      On(offset, axis) = toMax;
    }
  }
  return offset;
}

void ScrollView::MoveContent(Vector2 delta) {
  RectNode* node = content_.get();
  const RectNode* port = viewport();
  if (node == nullptr || port == nullptr || (delta.x == 0 && delta.y == 0)) return;
  // The viewport's space to the space the anchored position lives in.
  Vector3 from = port->transform().TransformPoint({0, 0, 0});
  Vector3 to = port->transform().TransformPoint({delta.x, delta.y, 0});
  if (const Transform* parent = node->transform().parent()) {
    from = parent->InverseTransformPoint(from);
    to = parent->InverseTransformPoint(to);
  }
  const Vector2& at = node->anchoredPosition();
  node->SetAnchoredPosition({at.x + (to.x - from.x), at.y + (to.y - from.y)});
}

std::optional<Vector2> ScrollView::PointerInViewport(Vector2 screen) const {
  const RectNode* port = viewport();
  return port ? ScreenPointToLocal(*port, screen) : std::nullopt;
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
  const std::optional<Vector2> pointer = PointerInViewport(event.position);
  RectNode* node = content_.get();
  if (!pointer || node == nullptr) return;
  dragging_ = true;
  dragStartPointer_ = *pointer;
  dragStartContent_ = node->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEventData& event) {
  if (!dragging_) return;
  const std::optional<Vector2> pointer = PointerInViewport(event.position);
  RectNode* node = content_.get();
  if (!pointer || node == nullptr) return;
  // Back to where the drag began, then the whole travel on the enabled axes.
  node->SetAnchoredPosition(dragStartContent_);
  MoveContent({horizontal ? pointer->x - dragStartPointer_.x : 0,
               vertical ? pointer->y - dragStartPointer_.y : 0});
  if (movement == Movement::Clamped) MoveContent(Overshoot());
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

ScrollView::Seen ScrollView::See() const {
  Seen seen;
  const RectNode* node = content_.get();
  seen.hasContent = node != nullptr && Bounds(seen.content, seen.view);
  if (seen.hasContent) seen.anchored = node->anchoredPosition();
  return seen;
}

void ScrollView::LateUpdate() {
  if (!dragging_) {
    const Vector2 offset = Overshoot();
    if (movement == Movement::Elastic) {
      const float share = std::min(1.0f, static_cast<float>(world().deltaTime()) / kElasticity);
      Vector2 step{offset.x * share, offset.y * share};
      for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(On(offset, axis) - On(step, axis)) < 0.5f) On(step, axis) = On(offset, axis);
      }
      MoveContent(step);
    } else if (movement == Movement::Clamped) {
      MoveContent(offset);
    }
  }
  const Seen now = See();
  if (now == seen_) return;
  seen_ = now;
  World& owner = world();
  const std::string label = ToString();
  onValueChanged_.Invoke(normalizedPosition(), [&](const std::string& what) {
    owner.log().Error(label + " onValueChanged: " + what);
  });
}

}  // namespace engine::ui
