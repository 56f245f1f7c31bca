#include "engine/message_bridge.h"

#include <exception>
#include <utility>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

void MessageBridge::Post(std::string object, std::string method, std::string text,
                         int delayFrames) {
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(object), std::move(method), std::move(text), delayFrames});
}

std::size_t MessageBridge::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MessageBridge::DeliverPending() {
  std::vector<Message> due;
  {
    std::lock_guard lock(mutex_);
    std::vector<Message> waiting;
    for (Message& message : queue_) {
      if (message.delayFrames > 0) {
        --message.delayFrames;
        waiting.push_back(std::move(message));
      } else {
        due.push_back(std::move(message));
      }
    }
    queue_ = std::move(waiting);
  }
  for (const Message& message : due) Deliver(message);
}

void MessageBridge::Deliver(const Message& message) {
  const std::string where = message.object + "." + message.method;
  SceneObject* object = world_.Find(message.object);
  if (object == nullptr) {
    world_.log().Warning("message " + where + ": no active object named " + message.object);
    return;
  }
  // Handles: a receiver may destroy its neighbours.
  std::vector<Handle<Component>> receivers;
  for (Component* component : object->GetComponents<Component>()) {
    if (dynamic_cast<MessageReceiver*>(component) != nullptr) receivers.emplace_back(component);
  }
  bool received = false;
  try {
    for (const Handle<Component>& handle : receivers) {
      Component* component = handle.get();
      if (component == nullptr) continue;
      received |=
          dynamic_cast<MessageReceiver&>(*component).ReceiveMessage(message.method, message.text);
    }
  } catch (const std::exception& error) {
    world_.log().Error("message " + where + " failed: " + error.what());
    return;
  } catch (...) {
    world_.log().Error("message " + where + " failed: unknown exception");
    return;
  }
  if (!received) world_.log().Warning("message " + where + ": no receiver named " + message.method);
}

}  // namespace engine
