#pragma once
// A generic engine event: listeners taking `Args`, called in the order
// added. A listener added or removed while the event runs takes effect for
// the next call; each listener runs inside a catch that hands what it threw
// to the caller's error handler, and the others still run.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;
  using ErrorHandler = std::function<void(const std::string& what)>;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return id;
  }
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      listeners_.erase(it);
      return true;
    }
    return false;
  }
  void RemoveAllListeners() {
    for (const auto& entry : listeners_) entry->removed = true;
    listeners_.clear();
  }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(const Args&... args, const ErrorHandler& onError = {}) const {
    const auto present = listeners_;  // listeners may edit the list
    for (const auto& entry : present) {
      if (entry->removed || !entry->listener) continue;
      try {
        entry->listener(args...);
      } catch (const std::exception& error) {
        if (onError) onError(error.what());
      } catch (...) {
        if (onError) onError("unknown exception");
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine::ui
