#pragma once
// The socket events between the channel's I/O thread and the main thread's
// drain. The lock covers the queue operations only.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/value.h"
#include "host/channel/byte_buffer.h"

namespace host {

// One socket event: a frame's message id with a buffer positioned at its
// body, or a connection change from Protocal with its buffer.
class SocketEvent final : public engine::Boxed {
 public:
  SocketEvent(int id, std::shared_ptr<ByteBuffer> data) : id_(id), data_(std::move(data)) {}
  int id() const { return id_; }
  const std::shared_ptr<ByteBuffer>& data() const { return data_; }
  std::string ToString() const override { return "SocketEvent(" + std::to_string(id_) + ")"; }

 private:
  int id_;
  std::shared_ptr<ByteBuffer> data_;
};

class SocketEventQueue {
 public:
  // Any thread.
  void Add(int id, std::shared_ptr<ByteBuffer> data) {
    auto event = std::make_shared<const SocketEvent>(id, std::move(data));
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // The oldest event, or nullptr.
  std::shared_ptr<const SocketEvent> Take() {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return nullptr;
    auto event = std::move(events_.front());
    events_.pop_front();
    return event;
  }
  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::shared_ptr<const SocketEvent>> events_;
};

}  // namespace host
