#pragma once
// The engine world the host serves: the current host::Runtime's. The host's
// log lines and scene lookups reach the world through this.

namespace engine {
class World;
}

namespace host {

// The current runtime's world, or nullptr when no runtime is current.
engine::World* BoundWorld();

}  // namespace host
