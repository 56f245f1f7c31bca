#include "host/bus/host_log.h"

#include <iostream>

#include "engine/world.h"
#include "host/bus/host_world.h"

namespace host::detail {
namespace {

void Write(engine::LogLevel level, std::string_view text) {
  if (engine::World* world = BoundWorld()) {
    world->log().Write(level, text);
  } else {
    engine::WriteToConsole(level, text);
  }
}

}  // namespace

void LogInfo(std::string_view text) { Write(engine::LogLevel::kInformation, text); }
void LogWarning(std::string_view text) { Write(engine::LogLevel::kWarning, text); }
void LogError(std::string_view text) { Write(engine::LogLevel::kError, text); }

}  // namespace host::detail
