// The library's CFOP solve gives exactly what the plain build gives, field
// for field (the time taken aside), on seeded legal cubes and on broken ones.
#include "cfop/plain/plain_solver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "cfop/facelets.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

constexpr int kCubes = 2000;

// Legal cubes, then the same with two stickers swapped (often a twisted
// corner or flipped edge that some stage refuses), random letters, letters
// outside the face alphabet, and a longer text.
std::vector<std::string> Inputs() {
  base::RandomSource random(90210);
  std::vector<std::string> inputs;
  for (int i = 0; i < kCubes; ++i) {
    std::string cube = testkit::RandomLegalFacelets(random);
    inputs.push_back(cube);
    std::swap(cube[random.Next(54)], cube[random.Next(54)]);
    inputs.push_back(cube);
    if (i % 4 == 0) {
      std::string letters(54, ' ');
      for (char& c : letters) c = "URFDLBx?"[random.Next(i % 8 == 0 ? 6 : 8)];
      inputs.push_back(letters);
      inputs.push_back(inputs[inputs.size() - 3] + "UUDD");
    }
  }
  return inputs;
}

TEST(PlainSolverTest, SolvesAsThePlainBuildSolves) {
  int solved = 0, refused = 0;
  for (const std::string& input : Inputs()) {
    const FaceletSolution fast = SolveFacelets(input), plain = Plain::SolveFacelets(input);
    EXPECT_EQ(fast.IsSolved, plain.IsSolved) << input;
    EXPECT_EQ(fast.ErrorCode, plain.ErrorCode) << input;
    EXPECT_EQ(fast.SolveCode, plain.SolveCode) << input;
    EXPECT_EQ(fast.Length, plain.Length) << input;
    EXPECT_EQ(fast.Solution, plain.Solution) << input;
    const FaceletStepSolution fastSteps = SolveFaceletsByStep(input),
                              plainSteps = Plain::SolveFaceletsByStep(input);
    EXPECT_EQ(fastSteps.IsSolved, plainSteps.IsSolved) << input;
    EXPECT_EQ(fastSteps.ErrorCode, plainSteps.ErrorCode) << input;
    EXPECT_EQ(fastSteps.SolveCode, plainSteps.SolveCode) << input;
    EXPECT_EQ(fastSteps.Length, plainSteps.Length) << input;
    EXPECT_EQ(fastSteps.Cross, plainSteps.Cross) << input;
    EXPECT_EQ(fastSteps.F2L, plainSteps.F2L) << input;
    EXPECT_EQ(fastSteps.OLL, plainSteps.OLL) << input;
    EXPECT_EQ(fastSteps.PLL, plainSteps.PLL) << input;
    EXPECT_EQ(FaceletsToCube(input), Plain::FaceletsToCube(input));
    solved += fast.IsSolved;
    refused += fast.ErrorCode != 0;
  }
  EXPECT_GE(solved, kCubes);
  EXPECT_GT(refused, kCubes / 4);  // the broken inputs reach the stages' refusals
}

TEST(PlainSolverTest, ShortTextsAreRefusedByBoth) {
  for (const std::string& input : {std::string(), std::string("UUU"), std::string(53, 'U')}) {
    EXPECT_THROW(SolveFacelets(input), std::invalid_argument);
    EXPECT_THROW(Plain::SolveFacelets(input), std::invalid_argument);
    EXPECT_THROW(SolveFaceletsByStep(input), std::invalid_argument);
    EXPECT_THROW(Plain::SolveFaceletsByStep(input), std::invalid_argument);
  }
}

}  // namespace
}  // namespace Brevik
