#include "engine/ui/pointer_event.h"

#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

void Visit(const Transform& at, Vector2 point, SceneObject*& top) {
  SceneObject& object = at.sceneObject();
  if (!object.activeSelf()) return;
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (!graphic->enabled() || !graphic->raycastTarget()) continue;
    const Vector3 local = at.InverseTransformPoint({point.x, point.y, 0});
    if (graphic->rectNode().rect().Contains({local.x, local.y})) top = &object;
  }
  for (const Transform* child : at.children()) Visit(*child, point, top);
}

}  // namespace

SceneObject* RaycastTop(World& world, Vector2 screen) {
  SceneObject* top = nullptr;
  for (SceneObject* root : world.RootObjects()) {
    const Canvas* canvas = root->GetComponent<Canvas>();
    if (canvas == nullptr || !root->activeSelf()) continue;
    Visit(root->transform(), canvas->ScreenToCanvas(screen), top);
  }
  return top;
}

bool DispatchClick(World& world, Vector2 screen) {
  SceneObject* top = RaycastTop(world, screen);
  if (top == nullptr) return false;
  const PointerEventData event{screen};
  // Weak handles: a handler may destroy the object or its other handlers.
  std::vector<Handle<Component>> handlers;
  for (Component* component : top->GetComponents<Component>()) {
    if (dynamic_cast<PointerClickHandler*>(component) != nullptr) handlers.emplace_back(component);
  }
  for (const Handle<Component>& handle : handlers) {
    Component* component = handle.get();
    if (component == nullptr || !component->enabled()) continue;
    const std::string label = component->ToString();
    try {
      dynamic_cast<PointerClickHandler&>(*component).OnPointerClick(event);
    } catch (const std::exception& error) {
      world.log().Error(label + " OnPointerClick: " + error.what());
    }
  }
  return true;
}

}  // namespace engine::ui
