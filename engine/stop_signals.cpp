#include "engine/stop_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <stdexcept>

#include "engine/world.h"

namespace engine {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
static_assert(std::atomic<World*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Process-wide because a signal handler can reach nothing else.
std::atomic<World*> target{nullptr};
std::atomic<bool> signalled{false};
struct sigaction previous[std::size(kSignals)];

// The first signal asks for the orderly stop; a second one, while that stop
// runs (a stuck quit callback, say), ends the process at once, with the
// status a shell gives a process killed by that signal.
void OnStopSignal(int signal) {
  if (signalled.exchange(true)) _exit(128 + signal);
  if (World* world = target.load()) world->RequestStop();
}

}  // namespace

StopOnSignals::StopOnSignals(World& world) {
  World* expected = nullptr;
  if (!target.compare_exchange_strong(expected, &world)) {
    throw std::logic_error("stop signals are already bound to a world");
  }
  signalled.store(false);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &action, &previous[i]);
  }
}

bool StopOnSignals::SignalReceived() { return signalled.load(); }

// The handlers go back before the claim is released, so a later binding cannot save OnStopSignal
// as its previous handler.
StopOnSignals::~StopOnSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &previous[i], nullptr);
  }
  target.store(nullptr);
}

}  // namespace engine
