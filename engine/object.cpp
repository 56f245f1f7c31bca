#include "engine/object.h"

#include <atomic>

namespace engine {
namespace {

// Ids are unique across worlds (tests make many), so the counter is
// process-wide; it holds no other state.
std::int64_t NextId() {
  static std::atomic<std::int64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Object::Object() : life_(std::make_shared<Life>()), id_(NextId()) {}

Object::~Object() { MarkDead(); }

}  // namespace engine
