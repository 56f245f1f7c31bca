#pragma once
// Turns pointer movement into a value on an arc: while the pointer is down
// over the slider, its handle moves half-way towards the pointer's angle
// every frame, between `firstAngle` and `secondAngle`; the value (0 at the
// first angle, 1 at the second) colours the parent image and fills the
// first text below the slider.

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/vector.h"

namespace widgets {

class ArcSlider : public engine::Component {
 public:
  // The handle, whose object's local position moves on the arc.
  engine::Handle<engine::Component> handleButton;
  // For the scene only.
  engine::Handle<engine::Component> baseCircle;
  float circleRadius = 0;
  float ignoreInTouchRadiusHandleOffset = 10;
  engine::Vector3 handleButtonLocation;
  float firstAngle = 30;
  float secondAngle = 150;
  float tempAngle = 30;
  bool isPointerDown = false;

  void OnPointerDown() { isPointerDown = true; }
  void OnPointerUp() { isPointerDown = false; }

  // One tracking step towards a pointer at `localPoint` of the slider's
  // space: false (nothing moves) when it is within the ignore radius.
  bool StepTowards(engine::Vector2 localPoint);
  // 0 at the first angle, 1 at the second (0 when they are equal).
  float value() const;

  std::string TypeName() const override { return "ArcSlider"; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace widgets
