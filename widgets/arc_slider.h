#pragma once
// Turns pointer movement into a value on an arc: while the pointer is down
// over the slider, its handle moves half-way towards the pointer's angle
// every frame, between `firstAngle` and `secondAngle`; the value (0 at the
// first angle, 1 at the second) colours the parent image and fills the
// first text below the slider.

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"
#include "engine/vector.h"

namespace engine::ui {
class Text;
}

namespace widgets {

// Tracking runs while the pointer is over the slider: a routine, resumed
// every frame, that follows the input module's pointer through the canvas
// raycaster above. It ends quietly when either is missing, and once the
// application is no longer playing.
class ArcSlider : public engine::Component,
                  public engine::ui::PointerDownHandler,
                  public engine::ui::PointerUpHandler,
                  public engine::ui::PointerEnterHandler,
                  public engine::ui::PointerExitHandler {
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

  void OnPointerDown(const engine::ui::PointerEventData&) override { isPointerDown = true; }
  void OnPointerUp(const engine::ui::PointerEventData&) override { isPointerDown = false; }
  // Starts tracking (its first step runs at once), unless it runs already.
  void OnPointerEnter(const engine::ui::PointerEventData&) override;
  void OnPointerExit(const engine::ui::PointerEventData&) override { tracking_.Stop(); }
  bool isTracking() const { return tracking_.IsRunning(); }

  // One tracking step towards a pointer at `localPoint` of the slider's
  // space: false (nothing moves) when it is within the ignore radius.
  bool StepTowards(engine::Vector2 localPoint);
  // 0 at the first angle, 1 at the second (0 when they are equal).
  float value() const;

  std::string TypeName() const override { return "ArcSlider"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Track();
  // Colours the parent image and fills the text with the value.
  void ShowValue(engine::ui::Text* text);

  engine::RoutineHandle tracking_;
};

}  // namespace widgets
