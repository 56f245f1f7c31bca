#pragma once
// The rectangle of a UI object, placed in its parent's rectangle: the
// anchors are fractions of the parent's rectangle, the pivot a fraction of
// this one; the anchored position is where the pivot lies relative to the
// anchors' reference point (the anchors interpolated by the pivot), in
// canvas units. `offsetMin` is the offset of the lower-left corner from the
// lower-left anchor, `offsetMax` that of the upper-right corner from the
// upper-right anchor. A new node stretches over its parent (anchors (0, 0)
// and (1, 1), offsets zero, pivot in the middle).
//
// The node places its transform: each change writes the transform's local
// position (the pivot in the parent's local space, whose origin is the
// parent's pivot). Sizes follow the parent's size whenever they are read.

#include <string>

#include "engine/component.h"
#include "engine/ui/geometry.h"
#include "engine/vector.h"

namespace engine::ui {

class RectNode : public Component {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& anchor);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& anchor);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot);
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& position);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& delta);

  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& offset);

  // The rectangle in local space (origin at the pivot).
  Rect rect() const;
  Vector2 size() const;
  // Keeps the anchors: sets the size delta that gives this size.
  void SetSize(const Vector2& size);
  // Anchors and pivot in the middle of the parent.
  void SetCenterAnchors();

  // Writes the transform's local position from the anchored position.
  void ApplyLayout();
  // The reverse, after the transform was moved (a re-parent keeping its
  // world placement).
  void SyncFromTransform();

  std::string TypeName() const override { return "RectNode"; }

 protected:
  void Awake() override { ApplyLayout(); }

 private:
  Rect ParentRect() const;
  Vector2 Reference() const;

  Vector2 anchorMin_{0, 0};
  Vector2 anchorMax_{1, 1};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_;
};

// Re-parents `child` keeping its world placement, then its rectangle's
// anchored position follows.
void SetParentKeepingWorld(Transform& child, Transform* parent);

}  // namespace engine::ui
