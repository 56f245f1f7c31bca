/*
 * Checks the 3x3x3 puzzle against the cube simulator: a generated scramble must lead to the cube
 * drawn from the random source, and SolveIn must honour its move limit.
 */
#include "scramble/puzzles/three_by_three_cube_puzzle.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "scramble/puzzles/cube_test_support.h"
#include "scramble/solvers/cube333/tools.h"
#include "testing/cube_simulator.h"

namespace Skarn::Puzzles {
namespace {

TEST(ThreeByThreeCubePuzzle, ScramblesProduceTheDrawnState) {
  const ThreeByThreeCubePuzzle puzzle;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    base::RandomSource random(seed);
    // A second source with the same seed repeats the draws, so RandomCube on it yields the cube
    // that the scramble should reach.
    base::RandomSource clone(seed);
    const std::string scramble = puzzle.GenerateWcaScramble(random);
    SCOPED_TRACE(scramble);
    EXPECT_EQ(testkit::ApplyMoves(scramble), Solvers::Cube333::Tools::RandomCube(clone));
    EXPECT_TRUE(testsupport::IsMoveText(scramble, "URFDLB", 1, 21));
    EXPECT_FALSE(testsupport::HasMergeableMoves(testsupport::Tokens(scramble)));
  }
}

TEST(ThreeByThreeCubePuzzle, SolvesShortPositionsAndRefusesTooShortLimits) {
  const ThreeByThreeCubePuzzle puzzle;
  // A solved state gives an empty text even at limit -1; nullopt is kept for positions with no
  // solution within n, such as R U at limit 1.
  for (int n : {-1, 0, 5}) EXPECT_EQ(puzzle.SolveIn(puzzle.GetSolvedState(), n), "") << n;
  const PuzzleStatePtr state = puzzle.GetSolvedState()->ApplyAlgorithm("R U");
  EXPECT_EQ(puzzle.SolveIn(state, 1), std::nullopt);
  const std::optional<std::string> answer = puzzle.SolveIn(state, 2);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(testkit::Solves(testkit::ApplyMoves("R U"), *answer)) << *answer;
  EXPECT_EQ(puzzle.GetLongName(), "3x3x3");
  EXPECT_EQ(puzzle.WcaMinScrambleDistance(), 0);
}

}  // namespace
}  // namespace Skarn::Puzzles
