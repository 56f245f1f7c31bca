#pragma once
// Seeded random states and the library's answers for them, solved once and
// shared by the search tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "twophase/search.h"
#include "twophase/tools.h"

namespace Tessel {

inline std::string Text(const MoveList& moves) { return std::string(moves.begin(), moves.end()); }

inline std::string Solve(std::string_view facelets, int maxDepth = 22) {
  return Text(Search::solution(facelets, maxDepth, 40, false));
}

// The states and answers shared by the tests below, solved once.
class RandomStates : public ::testing::Test {
 protected:
  static constexpr int kCount = 1000;
  static void SetUpTestSuite() {
    base::RandomSource random(20261227);
    for (int i = 0; i < kCount; ++i) {
      states_.push_back(Tools::randomCube(random));
      answers_.push_back(Solve(states_.back()));
    }
  }
  static inline std::vector<std::string> states_, answers_;
};

}  // namespace Tessel
