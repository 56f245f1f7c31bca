#include "host/util/runner.h"

#include "engine/world.h"
#include "host/bus/host_world.h"
#include "host/runtime.h"

namespace host {
namespace {

std::optional<int>& Requested() { return Runtime::Current().requestedExit(); }

}  // namespace

void Runner::Quit(int exitCode) {
  Requested() = exitCode;
  if (engine::World* world = BoundWorld()) world->RequestStop();
}

std::optional<int> Runner::RequestedExit() { return Requested(); }

}  // namespace host
