#pragma once
// Small helpers every widget shares.

#include <exception>
#include <string>
#include <string_view>

#include "engine/world.h"

namespace widgets {

// Calls a widget's callback (a script function or a C++ callable) so that
// what it throws becomes one error line and the widget's operation goes on.
// The callback is copied first: it may replace or destroy its own holder.
template <class F, class... Args>
void CallProtected(engine::World& world, std::string_view label, const F& callback,
                   Args&&... args) {
  if (!callback) return;
  const F call = callback;
  try {
    call(std::forward<Args>(args)...);
  } catch (const std::exception& error) {
    world.log().Error(std::string(label) + ": " + error.what());
  } catch (...) {
    world.log().Error(std::string(label) + ": unknown exception");
  }
}

// Moves `transform` to a local position; a UI rectangle on its object takes
// the matching anchored position, so a later layout keeps the move.
void PlaceLocal(engine::Transform& transform, const engine::Vector3& position);

// The shortest text that reads back as the same float ("600", "0.375").
std::string FormatNumber(float value);

}  // namespace widgets
