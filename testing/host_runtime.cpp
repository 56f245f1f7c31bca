#include "testing/host_runtime.h"

namespace testkit {

HostRuntime::HostRuntime(HostSetup setup)
    : memory_(setup.memoryFiles ? std::make_unique<engine::MemoryEnv>() : nullptr),
      runtime_(std::make_unique<host::Runtime>(
          world, host::Runtime::Options{.paths = std::move(setup.paths),
                                        .binders = std::move(setup.binders),
                                        .solve = std::move(setup.solve),
                                        .files = memory_.get()})) {}

}  // namespace testkit
