#pragma once
// Drives a world's frames on the virtual clock, at a fixed step; and waits
// for work on other threads.

#include <chrono>
#include <functional>

#include "engine/world.h"

namespace testkit {

class FrameDriver {
 public:
  static constexpr double kDefaultStep = 1.0 / 30;

  explicit FrameDriver(engine::World& world, double step = kDefaultStep)
      : world_(world), step_(step) {}

  void Step(int frames = 1) { world_.RunFrames(frames, step_); }
  // Runs frames until `done` holds (checked before each frame) or
  // `maxFrames` have run; returns whether it holds.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // For work on other threads: runs frames, pausing `pause` between them,
  // until `done` holds or `timeout` of wall-clock time has passed; returns
  // whether it holds.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                 std::chrono::microseconds pause = std::chrono::microseconds(200));
  double step() const { return step_; }

 private:
  engine::World& world_;
  double step_;
};

// Waits, pausing `pause` between checks, until `done` holds or `timeout` of
// wall-clock time has passed; returns whether it holds.
bool Eventually(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(20),
                std::chrono::microseconds pause = std::chrono::microseconds(200));

}  // namespace testkit
