#pragma once
// Scales a UI canvas to the screen: `matchWidthOrHeight` blends between
// fitting the reference width (0) and the reference height (1).

#include <algorithm>

#include "engine/component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

 private:
  float match_ = 0;
};

}  // namespace engine::ui
