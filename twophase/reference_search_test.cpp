// The library's search must return exactly what a plain transcription of
// the two-phase search returns (twophase/plain): same answer for every
// state and depth limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "base/random.h"
#include "testing/cube_simulator.h"
#include "twophase/plain/plain_search.h"
#include "twophase/random_states_test.h"
#include "twophase/search.h"
#include "twophase/tools.h"

namespace Tessel {
namespace {

// The plain transcription of each case, on several threads (it shares no
// state); the library's own answers are taken one at a time, as it runs.
struct Case {
  std::string cube;
  int maxDepth;
};

std::vector<std::string> PlainAnswers(const std::vector<Case>& cases) {
  constexpr int kThreads = 8;
  std::vector<std::string> answers(cases.size());
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = t; i < cases.size(); i += kThreads) {
        answers[i] = Plain::Solve(*Tools::readCube(cases[i].cube), cases[i].maxDepth);
      }
    });
  }
  threads.clear();  // joins
  return answers;
}

// Returns how many cases have no answer.
int ExpectSameAnswers(const std::vector<Case>& cases) {
  const std::vector<std::string> plain = PlainAnswers(cases);
  int none = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Solve(cases[i].cube, cases[i].maxDepth), plain[i])
        << cases[i].cube << " maxDepth " << cases[i].maxDepth;
    none += plain[i].empty();
  }
  return none;
}

// All 1,000 random states of the fixture at 22 moves (their answers are
// the fixture's), and the first 100 at 23 and 24.
TEST_F(RandomStates, LibraryMatchesAPlainTranscription) {
  std::vector<Case> cases;
  for (const std::string& cube : states_) cases.push_back({cube, 22});
  const std::vector<std::string> plain = PlainAnswers(cases);
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(answers_[i], plain[i]) << states_[i];
  cases.clear();
  for (int i = 0; i < 100; ++i) {
    cases.push_back({states_[i], 23});
    cases.push_back({states_[i], 24});
  }
  ExpectSameAnswers(cases);
}

// Seeded scrambles of 4 to 12 moves at every limit from 18 to 24, and short
// scrambles at limits just below, at and above their length, where many
// searches give up.
TEST(PlainTranscriptionTest, ScramblesAtEveryDepthLimit) {
  base::RandomSource random(1812);
  std::vector<Case> cases;
  for (int i = 0; i < 1400; ++i) {
    cases.push_back({testkit::ApplyMoves(testkit::RandomMoves(random, 4 + i % 9)), 18 + i % 7});
  }
  int shortLimits = 0;
  for (int i = 0; i < 400; ++i) {
    const int length = 3 + i % 6;
    cases.push_back(
        {testkit::ApplyMoves(testkit::RandomMoves(random, length)), length - 2 + i % 4});
    ++shortLimits;
  }
  ExpectSameAnswers(cases);
  EXPECT_EQ(shortLimits, 400);
  // Small depth limits on two fixed cubes: the phase-2 cut-offs and giving up.
  for (const char* cube : {"UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB",
                           "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB"}) {
    for (int maxDepth = 0; maxDepth <= 14; ++maxDepth) {
      EXPECT_EQ(Solve(cube, maxDepth), Plain::Solve(*Tools::readCube(cube), maxDepth))
          << cube << " maxDepth " << maxDepth;
    }
  }
}

}  // namespace
}  // namespace Tessel
