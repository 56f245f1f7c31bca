#pragma once
// What the list and the pager need of a scroll view and of its content
// rectangle. The engine's scroll view provides both; tests use small
// stand-ins. Either side may be destroyed while a widget still holds it, so
// every use asks first whether it is still there.

#include <functional>
#include <string>

#include "engine/vector.h"

namespace engine {
class SceneObject;
}

namespace widgets {

class ScrollContent {
 public:
  virtual ~ScrollContent() = default;
  // The content's object (items go under it); nullptr once it is gone.
  virtual engine::SceneObject* object() const = 0;
  // Where the content's pivot sits relative to its anchors.
  virtual engine::Vector2 anchoredPosition() const = 0;
  // The size set on the rectangle, anchor stretching left out.
  virtual engine::Vector2 sizeDelta() const = 0;
  virtual void SetSizeDelta(engine::Vector2 size) = 0;
  // The engine's text form of the rectangle.
  virtual std::string ToString() const = 0;
};

class ScrollSurface {
 public:
  using ValueChanged = std::function<void(engine::Vector2 normalizedPosition)>;

  virtual ~ScrollSurface() = default;
  virtual bool IsAlive() const = 0;
  virtual std::string ToString() const = 0;
  // 0 to 1 on each axis; y is 1 at the top.
  virtual engine::Vector2 normalizedPosition() const = 0;
  virtual void SetHorizontalNormalizedPosition(float position) = 0;
  // Beyond the ends the content springs back.
  virtual void SetElastic() = 0;
  virtual void AddValueChangedListener(ValueChanged listener) = 0;
  // Also the listeners others added.
  virtual void RemoveAllValueChangedListeners() = 0;
  // The content's object; nullptr when there is none.
  virtual engine::SceneObject* contentObject() const = 0;
};

// The text a missing engine reference shows.
inline constexpr const char* kNullText = "null";

}  // namespace widgets
