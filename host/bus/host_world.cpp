#include "host/bus/host_world.h"

#include "host/runtime.h"

namespace host {

engine::World* BoundWorld() {
  Runtime* runtime = Runtime::Find();
  return runtime != nullptr ? &runtime->world() : nullptr;
}

}  // namespace host
