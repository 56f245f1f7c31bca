#include "widgets/arc_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace widgets {
namespace {

constexpr double kDegreesPerRadian = 57.29578;
// 45 pi: an angle of theta degrees puts the handle at (-cos theta, sin theta).
// In double: a float this large would move the handle by a thousandth.
constexpr double kHandlePhase = 141.37167;

}  // namespace

void ArcSlider::Start() {
  if (!handleButton) return;
  const engine::Vector3 at = handleButton->transform().localPosition();
  circleRadius = std::hypot(at.x, at.y);
  ignoreInTouchRadiusHandleOffset = circleRadius - ignoreInTouchRadiusHandleOffset;
  handleButtonLocation = at;
}

void ArcSlider::Update() {
  if (handleButton && world().input().GetKeyDown(engine::KeyCode::kR)) {
    handleButton->transform().SetLocalPosition(handleButtonLocation);
  }
}

bool ArcSlider::StepTowards(engine::Vector2 localPoint) {
  const float x = -localPoint.x;
  const float y = localPoint.y;
  if (!(std::hypot(x, y) > ignoreInTouchRadiusHandleOffset)) return false;
  float angle = static_cast<float>(std::atan2(y, x) * kDegreesPerRadian);
  if (angle < 0) angle += 360;
  angle = std::clamp(angle, std::min(firstAngle, secondAngle), std::max(firstAngle, secondAngle));
  tempAngle = (angle + tempAngle) * 0.5f;
  const double t = tempAngle / -kDegreesPerRadian + kHandlePhase;
  if (handleButton) {
    handleButton->transform().SetLocalPosition({static_cast<float>(std::cos(t) * circleRadius),
                                                static_cast<float>(std::sin(t) * circleRadius), 0});
  }
  return true;
}

float ArcSlider::value() const {
  const float span = secondAngle - firstAngle;
  return span == 0 ? 0.0f : (tempAngle - firstAngle) / span;
}

}  // namespace widgets
