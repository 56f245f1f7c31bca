#pragma once
// Forwards the pointer, drag, scroll, selection and move events of its
// object to callbacks: each handler calls its field's callback, when set,
// with the listener's own object (not the event record).

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"

namespace widgets {

class EventTriggerListener : public engine::Component,
                             public engine::ui::PointerClickHandler,
                             public engine::ui::PointerDownHandler,
                             public engine::ui::PointerEnterHandler,
                             public engine::ui::PointerExitHandler,
                             public engine::ui::PointerUpHandler,
                             public engine::ui::DragHandler,
                             public engine::ui::DropHandler,
                             public engine::ui::ScrollHandler,
                             public engine::ui::UpdateSelectedHandler,
                             public engine::ui::SelectHandler,
                             public engine::ui::DeselectHandler,
                             public engine::ui::MoveHandler {
 public:
  using VoidDelegate = std::function<void(engine::SceneObject& object)>;
  using Event = engine::ui::PointerEventData;

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onDrag;
  VoidDelegate onDrop;
  VoidDelegate onScroll;
  VoidDelegate onUpdateSelected;
  VoidDelegate onSelect;
  VoidDelegate onDeselect;
  VoidDelegate onMove;

  // The object's listener, added when it has none.
  static EventTriggerListener& Get(engine::SceneObject& object);

  void OnPointerClick(const Event&) override { Fire(onClick, "onClick"); }
  void OnPointerDown(const Event&) override { Fire(onDown, "onDown"); }
  void OnPointerEnter(const Event&) override { Fire(onEnter, "onEnter"); }
  void OnPointerExit(const Event&) override { Fire(onExit, "onExit"); }
  void OnPointerUp(const Event&) override { Fire(onUp, "onUp"); }
  void OnDrag(const Event&) override { Fire(onDrag, "onDrag"); }
  void OnDrop(const Event&) override { Fire(onDrop, "onDrop"); }
  void OnScroll(const Event&) override { Fire(onScroll, "onScroll"); }
  void OnUpdateSelected(const Event&) override { Fire(onUpdateSelected, "onUpdateSelected"); }
  void OnSelect(const Event&) override { Fire(onSelect, "onSelect"); }
  void OnDeselect(const Event&) override { Fire(onDeselect, "onDeselect"); }
  void OnMove(const Event&) override { Fire(onMove, "onMove"); }

  std::string TypeName() const override { return "EventTriggerListener"; }

 protected:
  void OnDestroy() override;

 private:
  void Fire(const VoidDelegate& callback, const char* field);
};

}  // namespace widgets
