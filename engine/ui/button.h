#pragma once
// The UI button: a click event that a pointer press and release would
// raise. The stand-in has no pointer; Click() raises the event as one would.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine::ui {

// Listeners of one click event, called in the order added.
class ClickEvent {
 public:
  using Listener = std::function<void()>;
  using ListenerId = std::uint64_t;

  // An id for RemoveListener; ids are never reused by one event.
  ListenerId AddListener(Listener listener);
  // False when no listener has that id (any more).
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners();
  std::size_t listenerCount() const { return listeners_.size(); }

  // Calls the listeners present when it starts; one removed meanwhile is
  // not called. Each runs inside a catch: `onError` gets what one throws
  // and the others still run.
  void Invoke(const std::function<void(const std::string& what)>& onError) const;

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 1;
};

class Button : public Component {
 public:
  ClickEvent& onClick() { return onClick_; }
  // Raises the click event; a throwing listener becomes one error line.
  void Click();

  std::string TypeName() const override { return "Button"; }

 private:
  ClickEvent onClick_;
};

}  // namespace engine::ui
