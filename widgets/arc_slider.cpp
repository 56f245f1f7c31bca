#include "widgets/arc_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "widgets/widget_support.h"

namespace widgets {
namespace {

constexpr double kDegreesPerRadian = 57.29578;
// 45 pi: an angle of theta degrees puts the handle at (-cos theta, sin theta).
// In double: a float this large would move the handle by a thousandth.
constexpr double kHandlePhase = 141.37167;

// The first text on the object or below it, depth first.
engine::ui::Text* FirstTextBelow(const engine::Transform& at) {
  if (auto* text = at.sceneObject().GetComponent<engine::ui::Text>()) return text;
  for (const engine::Transform* child : at.children()) {
    if (auto* text = FirstTextBelow(*child)) return text;
  }
  return nullptr;
}

}  // namespace

void ArcSlider::OnPointerEnter(const engine::ui::PointerEventData&) {
  if (!tracking_.IsRunning()) tracking_ = StartRoutine(Track());
}

engine::Routine ArcSlider::Track() {
  const engine::Handle<engine::ui::GraphicRaycaster> raycaster(
      engine::ui::FindRaycasterAbove(sceneObject()));
  const engine::Handle<engine::ui::InputModule> input(engine::ui::InputModule::Find(world()));
  const engine::Handle<engine::ui::Text> text(FirstTextBelow(transform()));
  while (raycaster && input && world().isPlaying()) {
    if (isPointerDown) {
      // An overlay canvas has no event camera: screen pixels map straight
      // to the canvas, then into the slider's space.
      const auto* canvas = raycaster->sceneObject().GetComponent<engine::ui::Canvas>();
      if (canvas == nullptr) break;
      const engine::Vector2 point = canvas->ScreenToCanvas(input->pointerPosition());
      const engine::Vector3 local = transform().InverseTransformPoint({point.x, point.y, 0});
      if (StepTowards({local.x, local.y})) ShowValue(text.get());
    }
    co_yield engine::Wait::NextFrame();
  }
}

void ArcSlider::ShowValue(engine::ui::Text* text) {
  const float shown = value();
  if (engine::SceneObject* parent = sceneObject().parent()) {
    if (auto* image = parent->GetComponent<engine::ui::Image>()) {
      image->SetColor({0, 1 - shown, shown, 1});  // green to blue
    }
  }
  if (text != nullptr) text->SetText(FormatNumber(shown));
}

void ArcSlider::Start() {
  if (!handleButton) return;
  const engine::Vector3 at = handleButton->transform().localPosition();
  circleRadius = std::hypot(at.x, at.y);
  ignoreInTouchRadiusHandleOffset = circleRadius - ignoreInTouchRadiusHandleOffset;
  handleButtonLocation = at;
}

void ArcSlider::Update() {
  if (handleButton && world().input().GetKeyDown(engine::KeyCode::kR)) {
    PlaceLocal(handleButton->transform(), handleButtonLocation);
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
    PlaceLocal(handleButton->transform(), {static_cast<float>(std::cos(t) * circleRadius),
                                           static_cast<float>(std::sin(t) * circleRadius), 0});
  }
  return true;
}

float ArcSlider::value() const {
  const float span = secondAngle - firstAngle;
  return span == 0 ? 0.0f : (tempAngle - firstAngle) / span;
}

}  // namespace widgets
