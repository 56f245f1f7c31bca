/*
 * Routes SIGINT and SIGTERM to one world's RequestStop through a process-wide atomic pointer,
 * which also serves as the claim that keeps a second binding out.
 */
#include "engine/stop_signals.h"

#include <atomic>
#include <csignal>
#include <stdexcept>

#include "engine/world.h"

namespace engine {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
// A handler can interrupt any code, so its load must not wait for a lock.
static_assert(std::atomic<World*>::is_always_lock_free);

// Process-wide because a signal handler can reach nothing else.
std::atomic<World*> target{nullptr};
struct sigaction previous[std::size(kSignals)];

void OnStopSignal(int) {
  if (World* world = target.load()) world->RequestStop();
}

}  // namespace

StopOnSignals::StopOnSignals(World& world) {
  World* expected = nullptr;
  // The world is published before the handlers go in, so the first signal already finds it.
  if (!target.compare_exchange_strong(expected, &world)) {
    throw std::logic_error("stop signals are already bound to a world");
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &action, &previous[i]);
  }
}

// The handlers go back before the claim is released, so a later binding cannot save OnStopSignal
// as its previous handler.
StopOnSignals::~StopOnSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &previous[i], nullptr);
  }
  target.store(nullptr);
}

}  // namespace engine
