#pragma once
// The UI slider: a value kept within [minValue, maxValue] (0 to 1 unless set).

#include <algorithm>
#include <cmath>

#include "engine/component.h"

namespace engine::ui {

class Slider : public Component {
 public:
  float value() const { return value_; }
  // NaN is refused (the value stays); anything else is clamped.
  void SetValue(float value) {
    if (!std::isnan(value)) value_ = std::clamp(value, minValue_, maxValue_);
  }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue) {
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    SetValue(value_);
  }

 private:
  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
};

}  // namespace engine::ui
