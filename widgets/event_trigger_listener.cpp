#include "widgets/event_trigger_listener.h"

#include "widgets/widget_support.h"

namespace widgets {

EventTriggerListener& EventTriggerListener::Get(engine::SceneObject& object) {
  if (auto* present = object.GetComponent<EventTriggerListener>()) return *present;
  auto* added = object.AddComponent<EventTriggerListener>();
  if (added == nullptr)
    throw std::logic_error("EventTriggerListener.Get: " + object.name() + " is being destroyed");
  return *added;
}

void EventTriggerListener::Fire(const VoidDelegate& callback, const char* field) {
  CallProtected(world(), ToString() + " " + field, callback, sceneObject());
}

void EventTriggerListener::OnDestroy() {
  for (VoidDelegate* field : {&onClick, &onDown, &onEnter, &onExit, &onUp, &onDrag, &onDrop,
                              &onScroll, &onUpdateSelected, &onSelect, &onDeselect, &onMove}) {
    *field = nullptr;
  }
}

}  // namespace widgets
