#pragma once
// The reverse path of the phone's Java bridge: a Java call naming a scene
// object, a method and one string makes the engine call that method on the
// object's components, on the main thread.
//
// Post may be called from any thread. Once per frame (after the pending
// starts, before the per-frame callbacks) the world delivers a snapshot of
// the queue in order; what is posted meanwhile waits for the next frame.
// Delivery finds the first active object of that name and hands the message
// to each of its components that is a MessageReceiver. An unknown object or
// a method no component knows is a warning; whatever a receiver throws costs
// that message only (one error line naming object and method).

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A component that takes bridge messages.
class MessageReceiver {
 public:
  // Runs the receiver named `method` with `text` (receivers without an
  // argument ignore it). False when this component has none of that name.
  virtual bool ReceiveMessage(std::string_view method, std::string_view text) = 0;

 protected:
  ~MessageReceiver() = default;
};

class MessageBridge {
 public:
  explicit MessageBridge(World& world) : world_(world) {}
  MessageBridge(const MessageBridge&) = delete;
  MessageBridge& operator=(const MessageBridge&) = delete;

  // Thread-safe. With `delayFrames` > 0 the message skips that many
  // deliveries first.
  void Post(std::string object, std::string method, std::string text, int delayFrames = 0);
  std::size_t PendingCount() const;

  // Main thread; the world calls it once per frame.
  void DeliverPending();

 private:
  struct Message {
    std::string object;
    std::string method;
    std::string text;
    int delayFrames;
  };
  void Deliver(const Message& message);

  World& world_;
  mutable std::mutex mutex_;
  std::vector<Message> queue_;
};

}  // namespace engine
