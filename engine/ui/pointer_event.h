#pragma once
// Pointer events on overlay canvases. A component that handles a kind of
// event derives from its handler interface; DispatchClick finds the
// top-most active, enabled raycast target under a screen point (the last
// drawn, in hierarchy order) and calls every click handler on its object.

#include "engine/vector.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace engine::ui {

struct PointerEventData {
  Vector2 position;  // screen pixels, origin lower left
};

class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;

 protected:
  ~PointerClickHandler() = default;
};

class PointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;

 protected:
  ~PointerDownHandler() = default;
};

class PointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;

 protected:
  ~PointerUpHandler() = default;
};

// The object that would take a press at `screen`, or nullptr.
SceneObject* RaycastTop(World& world, Vector2 screen);
// Raises a click at `screen`; false when no raycast target lies there.
bool DispatchClick(World& world, Vector2 screen);

}  // namespace engine::ui
