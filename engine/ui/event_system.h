#pragma once
// The pointer events beside the click, the input module and the graphic
// raycaster, and a driver that plays a pointer (down, move, up, scroll at
// screen points) the way the engine's event system would.
//
// Every component of an object that handles an event gets it. The driver
// sends each event to the nearest object upward from the raycast hit that
// handles it; enter and exit go to the objects the hover leaves and
// reaches; the first move past the drag threshold while pressed begins a
// drag (at that move's position) on the nearest drag handler upward from the
// press, so a drag on a list item scrolls its list. Select, deselect,
// update-selected and move have no pointer: send them with SendEvent.

#include <exception>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/pointer_event.h"
#include "engine/vector.h"
#include "engine/world.h"

namespace engine::ui {

#define TESSEL_POINTER_HANDLER(Name, Method)                \
  class Name {                                              \
   public:                                                  \
    virtual void Method(const PointerEventData& event) = 0; \
                                                            \
   protected:                                               \
    ~Name() = default;                                      \
  };
TESSEL_POINTER_HANDLER(PointerEnterHandler, OnPointerEnter)
TESSEL_POINTER_HANDLER(PointerExitHandler, OnPointerExit)
TESSEL_POINTER_HANDLER(BeginDragHandler, OnBeginDrag)
TESSEL_POINTER_HANDLER(DragHandler, OnDrag)
TESSEL_POINTER_HANDLER(EndDragHandler, OnEndDrag)
TESSEL_POINTER_HANDLER(DropHandler, OnDrop)
TESSEL_POINTER_HANDLER(ScrollHandler, OnScroll)
TESSEL_POINTER_HANDLER(UpdateSelectedHandler, OnUpdateSelected)
TESSEL_POINTER_HANDLER(SelectHandler, OnSelect)
TESSEL_POINTER_HANDLER(DeselectHandler, OnDeselect)
TESSEL_POINTER_HANDLER(MoveHandler, OnMove)
#undef TESSEL_POINTER_HANDLER

// Calls `method` on every enabled component of `object` that is a Handler,
// in the order added; what one throws becomes an error line and the others
// still run. False when none handles it.
template <class Handler>
bool SendEvent(SceneObject& object, void (Handler::*method)(const PointerEventData&),
               const PointerEventData& event) {
  bool handled = false;
  // Handles: a handler may destroy its neighbours or the object.
  std::vector<Handle<Component>> components;
  for (Component* component : object.GetComponents<Component>()) components.emplace_back(component);
  World& world = object.world();
  for (const Handle<Component>& handle : components) {
    Component* component = handle.get();
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler == nullptr || !component->enabled()) continue;
    handled = true;
    const std::string label = component->ToString();
    try {
      (handler->*method)(event);
    } catch (const std::exception& error) {
      world.log().Error(label + " pointer event: " + error.what());
    } catch (...) {
      world.log().Error(label + " pointer event: unknown exception");
    }
  }
  return handled;
}

// The nearest object from `from` upward with a Handler, or nullptr.
template <class Handler>
SceneObject* FindHandlerUpward(SceneObject* from) {
  for (SceneObject* at = from; at != nullptr; at = at->parent()) {
    for (Component* component : at->GetComponents<Component>()) {
      if (component->enabled() && dynamic_cast<Handler*>(component) != nullptr) return at;
    }
  }
  return nullptr;
}

// The scene's input module: where the pointer is on the screen.
class InputModule : public Component {
 public:
  Vector2 pointerPosition() const { return pointer_; }
  void SetPointerPosition(Vector2 screen) { pointer_ = screen; }
  // The first live one in the world, or nullptr.
  static InputModule* Find(World& world);
  std::string TypeName() const override { return "InputModule"; }

 private:
  Vector2 pointer_;
};

// Hit-tests the graphics of the canvas it sits on.
class GraphicRaycaster : public Component {
 public:
  // The camera events are seen through; none for an overlay canvas (the
  // only kind the stand-in draws), where screen points map to the canvas.
  const Camera* eventCamera() const { return nullptr; }
  std::string TypeName() const override { return "GraphicRaycaster"; }
};

// The nearest enabled raycaster on a canvas at or above `object`.
GraphicRaycaster* FindRaycasterAbove(const SceneObject& object);

class PointerDriver {
 public:
  // Screen pixels a pressed pointer must travel before a drag begins.
  static constexpr float kDragThreshold = 10;

  explicit PointerDriver(World& world) : world_(world) {}

  void Down(Vector2 screen);
  void Move(Vector2 screen);
  void Up(Vector2 screen);
  void Scroll(Vector2 screen);
  void Click(Vector2 screen) {
    Down(screen);
    Up(screen);
  }
  // The object under the pointer that a canvas with a raycaster shows.
  SceneObject* Raycast(Vector2 screen) const;
  bool isDragging() const { return dragging_; }

 private:
  void Hover(Vector2 screen, SceneObject* hit);
  PointerEventData At(Vector2 screen) const { return {screen}; }

  World& world_;
  std::vector<Handle<SceneObject>> hovered_;  // the hit and its ancestors
  Handle<SceneObject> pressed_;               // took the down
  Handle<SceneObject> clickTarget_;
  Handle<SceneObject> dragTarget_;
  Vector2 pressPosition_;
  bool down_ = false;
  bool dragging_ = false;
};

}  // namespace engine::ui
