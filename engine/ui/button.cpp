#include "engine/ui/button.h"

#include <algorithm>
#include <exception>

#include "engine/world.h"

namespace engine::ui {

ClickEvent::ListenerId ClickEvent::AddListener(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
  const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto& entry) { return entry->id == id; });
  if (found == listeners_.end()) return false;
  (*found)->removed = true;
  listeners_.erase(found);
  return true;
}

void ClickEvent::RemoveAllListeners() {
  for (const auto& entry : listeners_) entry->removed = true;
  listeners_.clear();
}

void ClickEvent::Invoke(const std::function<void(const std::string& what)>& onError) const {
  // A copy: listeners may add or remove listeners, or destroy the button.
  const std::vector<std::shared_ptr<Entry>> present = listeners_;
  for (const auto& entry : present) {
    if (entry->removed || !entry->listener) continue;
    try {
      entry->listener();
    } catch (const std::exception& error) {
      onError(error.what());
    } catch (...) {
      onError("unknown exception");
    }
  }
}

void Button::Click() {
  // The world outlives the button even when a listener destroys it at once.
  World& owner = world();
  const std::string label = ToString();
  onClick_.Invoke([&](const std::string& what) { owner.log().Error(label + " onClick: " + what); });
}

}  // namespace engine::ui
