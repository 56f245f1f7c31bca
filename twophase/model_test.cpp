#include <gtest/gtest.h>

#include "twophase/cube_solution_interface.h"
#include "testing/cube_simulator.h"

TEST(Smoke, Solved) {
  auto m = Tessel::CubeSolutionInterface::Solution(testkit::kSolvedFacelets);
  EXPECT_EQ(std::string(m.begin(), m.end()), "RLUURlBBUURRFFLLDDLLFF");
}
