#include "host/util/runner.h"

#include "engine/world.h"
#include "host/bus/host_world.h"

namespace host {
namespace {

std::optional<int>& Requested() {
  static std::optional<int> code;
  return code;
}

}  // namespace

void Runner::Quit(int exitCode) {
  Requested() = exitCode;
  if (engine::World* world = BoundWorld()) world->RequestStop();
}

std::optional<int> Runner::RequestedExit() { return Requested(); }

void Runner::Reset() { Requested().reset(); }

}  // namespace host
