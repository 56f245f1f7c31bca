#pragma once
// The rectangle of a UI object relative to its parent's: `offsetMin` is the
// offset of its lower-left corner from the parent's lower-left corner,
// `offsetMax` that of its upper-right corner from the parent's upper-right
// corner, in canvas units. Both zero: it fills the parent. The layout pass
// that reads them comes with the UI canvas.

#include <string>

#include "engine/component.h"
#include "engine/vector.h"

namespace engine::ui {

class RectNode : public Component {
 public:
  const Vector2& offsetMin() const { return offsetMin_; }
  void SetOffsetMin(const Vector2& offset) { offsetMin_ = offset; }
  const Vector2& offsetMax() const { return offsetMax_; }
  void SetOffsetMax(const Vector2& offset) { offsetMax_ = offset; }

  std::string TypeName() const override { return "RectNode"; }

 private:
  Vector2 offsetMin_;
  Vector2 offsetMax_;
};

}  // namespace engine::ui
