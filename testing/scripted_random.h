#pragma once
// A random source for tests: answers Next(n) from a script and records every
// bound asked for, so a test can fix a solver's draws and check their order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testkit {

class ScriptedRandom {
 public:
  // Once the script runs out, every draw answers `rest`.
  explicit ScriptedRandom(std::vector<std::uint32_t> answers, std::uint32_t rest = 0);
  // Once the script runs out, draw k (counted from 0, the scripted ones
  // included) answers k mod n.
  static ScriptedRandom Cycling(std::vector<std::uint32_t> answers);

  std::uint32_t Next(std::uint32_t n);

  std::vector<std::uint32_t> bounds;

 private:
  std::vector<std::uint32_t> answers_;
  std::uint32_t rest_;
  bool cycle_ = false;
  std::size_t next_ = 0;
};

}  // namespace testkit
