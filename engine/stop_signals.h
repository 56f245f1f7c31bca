#pragma once
// While one of these lives, SIGINT and SIGTERM ask a world to stop its
// real-time loop (the handler only sets the world's atomic stop flag), so
// the executable can shut down in order; a second signal exits at once with
// status 128 + the signal number (130, 143). Signal dispositions belong to the
// whole process, hence one at a time.

namespace engine {

class World;

class StopOnSignals {
 public:
  // Throws std::logic_error while another one lives.
  explicit StopOnSignals(World& world);
  ~StopOnSignals();  // puts the previous handlers back
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  // Whether a stop signal came while the latest one lived (safe from any
  // thread): what tells a script stuck in a loop to give up.
  static bool SignalReceived();
};

}  // namespace engine
