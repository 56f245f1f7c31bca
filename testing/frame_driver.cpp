#include "testing/frame_driver.h"

#include <thread>

namespace testkit {

bool FrameDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  // Checks once more, because the last frame may have met the condition.
  return done();
}

bool FrameDriver::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                            std::chrono::microseconds pause) {
  return Eventually(
      [&] {
        if (done()) return true;
        Step();
        return false;
      },
      timeout, pause);
}

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                std::chrono::microseconds pause) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace testkit
