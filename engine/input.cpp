#include "engine/input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(KeyCode key) const {
  return std::find(thisFrame_.begin(), thisFrame_.end(), key) != thisFrame_.end();
}

void Input::BeginFrame() {
  thisFrame_.swap(queued_);
  queued_.clear();
}

}  // namespace engine
