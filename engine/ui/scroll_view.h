#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle by
// drags and by its normalised position. Its late-frame step raises
// `onValueChanged` (the normalised position) whenever the content moved
// since the previous step, by a setter or a drag alike.
//
// Normalised x is (viewport.xMin - content.xMin) / (content.width -
// viewport.width), measured in the viewport's space, and y likewise (1 is
// the top); an axis whose content is not larger than the viewport reads 0
// and ignores sets. A drag moves the content by the pointer's travel on the
// enabled axes: Clamped stops it at the ends, Elastic lets it go beyond and
// springs back after the release, Free leaves it where it is.

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_node.h"
#include "engine/vector.h"

namespace engine::ui {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class Movement { Free, Elastic, Clamped };
  // Seconds the elastic spring-back takes to close most of the overshoot.
  static constexpr float kElasticity = 0.1f;

  RectNode* content() const { return content_.get(); }
  void SetContent(RectNode* content) { content_ = content; }
  // Its own rectangle unless one is set.
  RectNode* viewport() const;
  void SetViewport(RectNode* viewport) { viewport_ = viewport; }
  bool horizontal = true;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  Event<Vector2>& onValueChanged() { return onValueChanged_; }

  Vector2 normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
  void SetNormalizedPosition(Vector2 position) {
    SetNormalizedOn(0, position.x);
    SetNormalizedOn(1, position.y);
  }
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedOn(0, position); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedOn(1, position); }
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  std::string TypeName() const override { return "ScrollView"; }

 protected:
  void Start() override { seen_ = See(); }
  void LateUpdate() override;

 private:
  // The content's and the viewport's rectangles in the viewport's space.
  bool Bounds(Rect& content, Rect& view) const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
  // How far the content lies beyond the ends on each axis (0 inside).
  Vector2 Overshoot() const;
  // Moves the content by `delta` of the viewport's space.
  void MoveContent(Vector2 delta);
  // The pointer in the viewport's space (nullopt outside a canvas).
  std::optional<Vector2> PointerInViewport(Vector2 screen) const;

  Handle<RectNode> content_;
  Handle<RectNode> viewport_;
  Event<Vector2> onValueChanged_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  // What the previous late-frame step saw.
  struct Seen {
    bool hasContent = false;
    Vector2 anchored;
    Rect content;
    Rect view;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  Seen See() const;
  Seen seen_;
};

}  // namespace engine::ui
