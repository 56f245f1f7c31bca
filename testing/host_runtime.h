#pragma once
// A fresh engine world and the host::Runtime around it, the one way host
// tests get the host's process-wide pieces. The world is declared first and
// ends last; the runtime ends its objects before that, while the pieces they
// reach still live. With `memoryFiles` the host's files live in a MemoryEnv
// (for tests that need no disk).

#include <memory>
#include <optional>
#include <vector>

#include "engine/env.h"
#include "engine/world.h"
#include "host/runtime.h"

namespace testkit {

struct HostSetup {
  std::optional<host::PathSettings> paths = {};  // default: host::DefaultPaths()
  std::vector<scripting::Binder> binders = {};
  host::SolveFunction solve = {};
  bool memoryFiles = false;
};

class HostRuntime {
 public:
  HostRuntime() : HostRuntime(HostSetup{}) {}
  explicit HostRuntime(HostSetup setup);
  HostRuntime(const HostRuntime&) = delete;
  HostRuntime& operator=(const HostRuntime&) = delete;

  engine::World world;

  host::Runtime& runtime() { return *runtime_; }
  // The in-memory files; only with `memoryFiles`.
  engine::MemoryEnv& memory() { return *memory_; }

 private:
  std::unique_ptr<engine::MemoryEnv> memory_;
  std::unique_ptr<host::Runtime> runtime_;
};

}  // namespace testkit
