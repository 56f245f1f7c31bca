#include "host/runtime.h"

#include "engine/env.h"
#include "engine/world.h"
#include "host/bus/controller.h"
#include "host/channel/socket_event_queue.h"
#include "host/startup/app_facade.h"

namespace host {

Runtime::Runtime(engine::World& world) : Runtime(world, Options{}) {}

Runtime::Runtime(engine::World& world, Options options)
    : world_(world),
      files_(options.files != nullptr ? options.files : &engine::PosixEnv()),
      paths_(options.paths ? std::move(*options.paths) : DefaultPaths(*files_)),
      binders_(std::move(options.binders)),
      solve_(std::move(options.solve)),
      socketEvents_(std::make_unique<SocketEventQueue>()),
      previous_(current_) {
  current_ = this;
  try {
    // The facade takes the controller when it is made, as a new process's does.
    controller_ = std::make_unique<Controller>();
    facade_ = std::make_unique<AppFacade>(AppFacade::Key{});
  } catch (...) {
    current_ = previous_;
    throw;
  }
}

Runtime::~Runtime() {
  // The host's objects end while the pieces they reach still live.
  world_.DestroyAll();
  facade_.reset();
  controller_.reset();
  current_ = previous_;
}

}  // namespace host
