#pragma once
// Keys as a frame sees them. The stand-in has no keyboard: a driver (a
// test, the executable) presses keys between frames, and each press reads
// as "went down" during the next frame only.

#include <vector>

namespace engine {

// Letters by their upper-case character; a few others by their ASCII code.
enum class KeyCode : char {
  kA = 'A',
  kB,
  kC,
  kD,
  kE,
  kF,
  kG,
  kH,
  kI,
  kJ,
  kK,
  kL,
  kM,
  kN,
  kO,
  kP,
  kQ,
  kR,
  kS,
  kT,
  kU,
  kV,
  kW,
  kX,
  kY,
  kZ,
  kReturn = '\r',
  kEscape = 27,
  kSpace = ' ',
};

class Input {
 public:
  // The key goes down at the start of the next frame.
  void PressKey(KeyCode key) { queued_.push_back(key); }
  // Whether the key went down in the current frame.
  bool GetKeyDown(KeyCode key) const;

 private:
  friend class World;
  void BeginFrame();
  void EndFrame() { thisFrame_.clear(); }

  std::vector<KeyCode> queued_;
  std::vector<KeyCode> thisFrame_;
};

}  // namespace engine
