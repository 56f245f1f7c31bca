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
#include "twophase/plain/plain_search.h"
#include "twophase/random_states_test.h"
#include "twophase/search.h"
#include "twophase/tools.h"

namespace Tessel {
namespace {

// The reference runs beside the library on several threads (it shares no
// state); the library's answers come from the shared fixture.
TEST_F(RandomStates, LibraryMatchesAPlainTranscription) {
  constexpr int kCompared = 200, kThreads = 8;
  std::vector<std::string> reference(kCompared);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = t; i < kCompared; i += kThreads) {
          reference[i] = Plain::Solve(*Tools::readCube(states_[i]), 22);
        }
      });
    }
  }
  for (int i = 0; i < kCompared; ++i) EXPECT_EQ(answers_[i], reference[i]) << states_[i];
  // Small depth limits: the phase-2 cut-offs and giving up.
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
