#include "testing/scripted_random.h"

#include <utility>

namespace testkit {

ScriptedRandom::ScriptedRandom(std::vector<std::uint32_t> answers, std::uint32_t rest)
    : answers_(std::move(answers)), rest_(rest) {}

ScriptedRandom ScriptedRandom::Cycling(std::vector<std::uint32_t> answers) {
  ScriptedRandom random(std::move(answers));
  random.cycle_ = true;
  return random;
}

std::uint32_t ScriptedRandom::Next(std::uint32_t n) {
  bounds.push_back(n);
  const std::size_t draw = next_++;
  if (draw < answers_.size()) return answers_[draw];
  return cycle_ ? static_cast<std::uint32_t>(draw % n) : rest_;
}

}  // namespace testkit
