#pragma once
// Device settings the app reads and sets: the screen and the network state.

namespace engine {

class Screen {
 public:
  // Sleep time-out values.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  // The frame rate the real-time loop uses while none (<= 0) is set.
  static constexpr int kDefaultFrameRate = 30;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
  // As set: -1 until the app sets one.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
  // What the real-time loop runs at.
  int EffectiveFrameRate() const {
    return targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
  }

 private:
  int width_ = 1080;
  int height_ = 1920;
  int sleepTimeout_ = kSystemSetting;
  int targetFrameRate_ = -1;
};

enum class Reachability { kNotReachable, kViaCarrierDataNetwork, kViaLocalAreaNetwork };

}  // namespace engine
