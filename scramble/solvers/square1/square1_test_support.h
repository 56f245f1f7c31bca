#pragma once
// Test support for the Square-1 solver: a puzzle model of its own (24 slots
// and the middle layer, turned by index arithmetic), a reader of answer
// texts.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace square1_test {

struct Puzzle {
  // Slots 0..11 the top ring, 12..23 the bottom ring; odd pieces are
  // corners and fill two slots.
  std::array<int, 24> slots = {0, 1, 1, 2,  3,  3,  4,  5,  5,  6,  7,  7,
                               9, 9, 8, 11, 11, 10, 13, 13, 12, 15, 15, 14};
  int middle = 0;

  bool operator==(const Puzzle&) const = default;

  // Slot i of the ring takes slot i + n (mod 12).
  void Top(int n) { TurnRing(0, n); }
  void Bottom(int n) { TurnRing(12, n); }
  // No corner lies across the cuts 5|6, 11|0, 17|18 and 23|12.
  bool CanTwist() const {
    return slots[5] != slots[6] && slots[11] != slots[0] && slots[17] != slots[18] &&
           slots[23] != slots[12];
  }
  bool TopCanTwist() const { return slots[5] != slots[6] && slots[11] != slots[0]; }
  bool BottomCanTwist() const { return slots[17] != slots[18] && slots[23] != slots[12]; }
  // The top's slots 6..11 and the bottom's 12..17 change places.
  void Twist() {
    std::swap_ranges(slots.begin() + 6, slots.begin() + 12, slots.begin() + 12);
    middle = 1 - middle;
  }

 private:
  void TurnRing(int first, int n) {
    std::array<int, 12> old{};
    std::copy_n(slots.begin() + first, 12, old.begin());
    for (int i = 0; i < 12; ++i) {
      slots[static_cast<std::size_t>(first + i)] =
          old[static_cast<std::size_t>(((i + n) % 12 + 12) % 12)];
    }
  }
};

// The puzzle held by four half-layer words (first slot in bits 20..23).
inline Puzzle FromWords(int ul, int ur, int dl, int dr, int ml) {
  Puzzle p;
  const std::array<int, 4> words = {ul, ur, dl, dr};
  for (int s = 0; s < 24; ++s) {
    p.slots[static_cast<std::size_t>(s)] =
        (words[static_cast<std::size_t>(s / 6)] >> (20 - 4 * (s % 6))) & 15;
  }
  p.middle = ml;
  return p;
}

// One step of an answer: a twist, or a top and a bottom amount.
struct Step {
  bool twist = false;
  int top = 0;
  int bottom = 0;
  bool operator==(const Step&) const = default;
};

inline std::string Render(const std::vector<Step>& steps) {
  std::string s;
  for (const Step& step : steps) {
    s += step.twist ? " / "
                    : "(" + std::to_string(step.top) + "," + std::to_string(step.bottom) + ")";
  }
  return s;
}

// Reads "(a,b)" pairs and "/" twists; none for any other text, or one not
// written exactly as Render writes it.
inline std::optional<std::vector<Step>> Parse(const std::string& text) {
  std::vector<Step> steps;
  std::size_t i = 0;
  auto number = [&](int& out) {
    std::size_t used = 0;
    try {
      out = std::stoi(text.substr(i), &used);
    } catch (...) {
      return false;
    }
    i += used;
    return true;
  };
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '/') {
      steps.push_back({true, 0, 0});
      ++i;
    } else if (text[i] == '(') {
      ++i;
      Step step;
      if (!number(step.top) || i >= text.size() || text[i++] != ',') return std::nullopt;
      if (!number(step.bottom) || i >= text.size() || text[i++] != ')') return std::nullopt;
      steps.push_back(step);
    } else {
      return std::nullopt;
    }
  }
  if (Render(steps) != text) return std::nullopt;
  return steps;
}

// Applies the steps: a pair turns the top by a and the bottom by b (both
// mod 12). Returns false at a twist the puzzle cannot make.
inline bool Follow(Puzzle& p, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.twist) {
      if (!p.CanTwist()) return false;
      p.Twist();
    } else {
      p.Top(step.top);
      p.Bottom(step.bottom);
    }
  }
  return true;
}

// The steps that undo the given ones.
inline std::vector<Step> Inverse(std::vector<Step> steps) {
  std::reverse(steps.begin(), steps.end());
  for (Step& step : steps) {
    step.top = -step.top;
    step.bottom = -step.bottom;
  }
  return steps;
}

}  // namespace square1_test
