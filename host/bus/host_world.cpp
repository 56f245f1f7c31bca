#include "host/bus/host_world.h"

namespace host {
namespace {

engine::World*& Bound() {
  static engine::World* world = nullptr;
  return world;
}

}  // namespace

engine::World* BoundWorld() { return Bound(); }

ScopedWorld::ScopedWorld(engine::World& world) : previous_(Bound()) { Bound() = &world; }

ScopedWorld::~ScopedWorld() { Bound() = previous_; }

}  // namespace host
