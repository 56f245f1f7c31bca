#include "scramble/puzzles/two_by_two_cube_puzzle.h"

#include <gtest/gtest.h>

#include <map>

#include "base/random.h"
#include "scramble/entry_points.h"
#include "scramble/puzzles/cube_test_support.h"
#include "scramble/solvers/two_by_two_solver.h"
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"

namespace Skarn::Puzzles {
namespace {

using testkit::CornerFacelets;
using testsupport::Tokens;

TEST(TwoByTwoCubePuzzle, RandomMovesProduceTheDrawnState) {
  const TwoByTwoCubePuzzle puzzle;
  const Solvers::TwoByTwoSolver solver;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    base::RandomSource random(seed);
    base::RandomSource clone(seed);
    const PuzzleStateAndGenerator drawn = puzzle.GenerateRandomMoves(random);
    SCOPED_TRACE(drawn.Generator);
    const auto& cube = dynamic_cast<const CubePuzzle::CubeState&>(*drawn.State);
    const Solvers::TwoByTwoState expected = solver.RandomState(clone);
    EXPECT_EQ(cube.ToTwoByTwoState().Permutation, expected.Permutation);
    EXPECT_EQ(cube.ToTwoByTwoState().Orientation, expected.Orientation);
    EXPECT_EQ(CornerFacelets(testkit::ApplyMoves(drawn.Generator)),
              testsupport::FaceletsOf(cube.GetImage()));
    EXPECT_TRUE(testsupport::IsMoveText(drawn.Generator, "URF", 11, 11));
    EXPECT_FALSE(testsupport::HasMergeableMoves(Tokens(drawn.Generator)));
  }
  EXPECT_EQ(puzzle.WcaMinScrambleDistance(), 4);
  EXPECT_EQ(puzzle.GetShortName(), "222");
}

// Random-state scrambles follow the distance distribution of all positions
// at distance 4 or more; random-move scrambles of the same length fall
// visibly short of it (about 44 % at 9 and 17 % at 7 or less).
TEST(TwoByTwoCubePuzzle, ScramblesFollowTheRandomStateDistribution) {
  const TwoByTwoCubePuzzle puzzle;
  base::RandomSource random(301);
  constexpr int kScrambles = 1000;
  std::map<int, int> byDistance;
  for (int i = 0; i < kScrambles; ++i) {
    const std::string scramble = puzzle.GenerateWcaScramble(random);
    const std::string corners = CornerFacelets(testkit::ApplyMoves(scramble));
    const std::string answer = GetCubeSulotionBy222ByWhite(corners);
    ASSERT_TRUE(testkit::CornersSolved(testkit::ApplyMoves(scramble + " " + answer)))
        << scramble << " / " << answer;
    ++byDistance[static_cast<int>(Tokens(answer).size())];
  }
  ASSERT_GE(byDistance.begin()->first, 4);
  const auto share = [&](int from, int to) {
    int count = 0;
    for (const auto& [distance, n] : byDistance)
      count += distance >= from && distance <= to ? n : 0;
    return 100.0 * count / kScrambles;
  };
  EXPECT_NEAR(share(4, 7), 7.9, 4.5);
  EXPECT_NEAR(share(8, 8), 23.7, 4.5);
  EXPECT_NEAR(share(9, 9), 51.4, 4.5);
  EXPECT_NEAR(share(10, 11), 17.0, 4.5);
}

}  // namespace
}  // namespace Skarn::Puzzles
