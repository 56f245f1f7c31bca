#pragma once
// The engine world the host serves: one per executable, a fresh one per
// test. The host's process-wide parts (the facade's registry, Util's log and
// scene lookups) reach the world through this binding.

namespace engine {
class World;
}

namespace host {

// The bound world, or nullptr.
engine::World* BoundWorld();

// Binds a world for its lifetime and restores the previous binding after.
class ScopedWorld {
 public:
  explicit ScopedWorld(engine::World& world);
  ~ScopedWorld();
  ScopedWorld(const ScopedWorld&) = delete;
  ScopedWorld& operator=(const ScopedWorld&) = delete;

 private:
  engine::World* previous_;
};

}  // namespace host
