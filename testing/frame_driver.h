#pragma once
// Drives a world's frames on the virtual clock, at a fixed step.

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
  double step() const { return step_; }

 private:
  engine::World& world_;
  double step_;
};

}  // namespace testkit
