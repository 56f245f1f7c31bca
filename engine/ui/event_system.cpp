#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

template <class T>
T* FindInTree(const Transform& at) {
  if (auto* found = at.sceneObject().GetComponent<T>()) return found;
  for (const Transform* child : at.children()) {
    if (T* found = FindInTree<T>(*child)) return found;
  }
  return nullptr;
}

std::vector<Handle<SceneObject>> ChainUpward(SceneObject* from) {
  std::vector<Handle<SceneObject>> chain;
  for (SceneObject* at = from; at != nullptr; at = at->parent()) chain.emplace_back(at);
  return chain;
}

bool Contains(const std::vector<Handle<SceneObject>>& chain, const Handle<SceneObject>& object) {
  return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

InputModule* InputModule::Find(World& world) {
  for (SceneObject* root : world.RootObjects()) {
    if (auto* found = FindInTree<InputModule>(root->transform())) return found;
  }
  return nullptr;
}

GraphicRaycaster* FindRaycasterAbove(const SceneObject& object) {
  for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (at->sceneObject().GetComponent<Canvas>() == nullptr) continue;
    auto* raycaster = at->sceneObject().GetComponent<GraphicRaycaster>();
    if (raycaster != nullptr && raycaster->enabled()) return raycaster;
  }
  return nullptr;
}

SceneObject* PointerDriver::Raycast(Vector2 screen) const {
  SceneObject* hit = RaycastTop(world_, screen);
  return hit != nullptr && FindRaycasterAbove(*hit) != nullptr ? hit : nullptr;
}

void PointerDriver::Hover(Vector2 screen, SceneObject* hit) {
  if (auto* module = InputModule::Find(world_)) module->SetPointerPosition(screen);
  std::vector<Handle<SceneObject>> now = ChainUpward(hit);
  const std::vector<Handle<SceneObject>> before = std::exchange(hovered_, now);
  const PointerEventData event = At(screen);
  for (const Handle<SceneObject>& left : before) {
    if (left && !Contains(now, left)) SendEvent(*left, &PointerExitHandler::OnPointerExit, event);
  }
  for (const Handle<SceneObject>& reached : now) {
    if (reached && !Contains(before, reached)) {
      SendEvent(*reached, &PointerEnterHandler::OnPointerEnter, event);
    }
  }
}

void PointerDriver::Down(Vector2 screen) {
  SceneObject* hit = Raycast(screen);
  Hover(screen, hit);
  down_ = true;
  dragging_ = false;
  pressPosition_ = screen;
  pressed_ = FindHandlerUpward<PointerDownHandler>(hit);
  clickTarget_ = FindHandlerUpward<PointerClickHandler>(hit);
  dragTarget_ = FindHandlerUpward<DragHandler>(hit);
  if (!dragTarget_) dragTarget_ = FindHandlerUpward<BeginDragHandler>(hit);
  if (pressed_) SendEvent(*pressed_, &PointerDownHandler::OnPointerDown, At(screen));
}

void PointerDriver::Move(Vector2 screen) {
  Hover(screen, Raycast(screen));
  if (!down_ || !dragTarget_) return;
  const float dx = screen.x - pressPosition_.x;
  const float dy = screen.y - pressPosition_.y;
  if (!dragging_ && dx * dx + dy * dy >= kDragThreshold * kDragThreshold) {
    dragging_ = true;
    SendEvent(*dragTarget_, &BeginDragHandler::OnBeginDrag, At(screen));
  }
  if (dragging_ && dragTarget_) SendEvent(*dragTarget_, &DragHandler::OnDrag, At(screen));
}

void PointerDriver::Up(Vector2 screen) {
  SceneObject* hit = Raycast(screen);
  Hover(screen, hit);
  const PointerEventData event = At(screen);
  if (pressed_) SendEvent(*pressed_, &PointerUpHandler::OnPointerUp, event);
  if (!dragging_ && clickTarget_ &&
      Handle<SceneObject>(FindHandlerUpward<PointerClickHandler>(hit)) == clickTarget_) {
    SendEvent(*clickTarget_, &PointerClickHandler::OnPointerClick, event);
  }
  if (dragging_) {
    if (SceneObject* drop = FindHandlerUpward<DropHandler>(hit)) {
      SendEvent(*drop, &DropHandler::OnDrop, event);
    }
    if (dragTarget_) SendEvent(*dragTarget_, &EndDragHandler::OnEndDrag, event);
  }
  down_ = dragging_ = false;
  pressed_ = clickTarget_ = dragTarget_ = nullptr;
}

void PointerDriver::Scroll(Vector2 screen) {
  SceneObject* hit = Raycast(screen);
  Hover(screen, hit);
  if (SceneObject* target = FindHandlerUpward<ScrollHandler>(hit)) {
    SendEvent(*target, &ScrollHandler::OnScroll, At(screen));
  }
}

}  // namespace engine::ui
