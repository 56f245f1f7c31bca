/*
 * Checks the generic search and both scramble loops through cube puzzles. Search answers on the
 * 2x2x2 cube are compared with a dedicated solver's lengths and replayed in a cube simulator. The
 * redraw loop runs against a fake puzzle that scripts its distance answers, and the random-move
 * loop runs on the 3x3x3 cube, once with a scripted random source that makes each draw
 * predictable.
 */
#include "scramble/puzzles/puzzle.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "scramble/puzzles/cube_puzzle.h"
#include "scramble/puzzles/cube_test_support.h"
#include "scramble/solvers/two_by_two_solver.h"
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"

namespace Skarn::Puzzles {
namespace {

using testsupport::Tokens;

const CubePuzzle::CubeState& AsCube(const PuzzleStatePtr& state) {
  return dynamic_cast<const CubePuzzle::CubeState&>(*state);
}

TEST(GenericSearch, SolvedPositionsNeedNoMoves) {
  const CubePuzzle puzzle(2);
  // Negative limits must still give an empty answer, which pins the solved test ahead of any
  // search.
  for (int n : {-3, -1, 0, 4}) EXPECT_EQ(puzzle.SolveIn(puzzle.GetSolvedState(), n), "") << n;
  // A whole-cube turn is still solved.
  EXPECT_EQ(puzzle.GetSolvedState()->Apply("Rw")->SolveIn(-1), "");
}

TEST(GenericSearch, FindsTheShortestSolutionWithinTheLimit) {
  const CubePuzzle puzzle(2);
  const PuzzleStatePtr state = puzzle.GetSolvedState()->ApplyAlgorithm("F U2 R'");
  for (int n : {-1, 0, 1, 2}) EXPECT_EQ(puzzle.SolveIn(state, n), std::nullopt) << n;
  // Undoing F U2 R' means reversing the order and inverting each turn, which gives R U2 F'.
  EXPECT_EQ(puzzle.SolveIn(state, 3), "R U2 F'");
}

TEST(GenericSearch, AnswersRandomPositionsOptimally) {
  const CubePuzzle puzzle(2);
  const Solvers::TwoByTwoSolver solver;
  base::RandomSource random(201);
  for (int i = 0; i < 100; ++i) {
    const std::string moves = testkit::RandomMoves(random, static_cast<int>(random.Next(7)));
    SCOPED_TRACE(moves);
    const PuzzleStatePtr state = puzzle.GetSolvedState()->ApplyAlgorithm(moves);
    // Every 2x2x2 position can be solved in 11 face turns, so this limit must always produce a
    // reference answer.
    const std::optional<std::string> optimal = solver.SolveIn(AsCube(state).ToTwoByTwoState(), 11);
    ASSERT_TRUE(optimal.has_value());
    const int distance = static_cast<int>(Tokens(*optimal).size());

    const std::optional<std::string> answer = state->SolveIn(distance);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(static_cast<int>(Tokens(*answer).size()), distance);
    EXPECT_TRUE(testkit::CornersSolved(testkit::ApplyMoves(moves + " " + *answer))) << *answer;
    // At distance 0 the limit would be -1, and a solved position answers that with an empty text,
    // not nullopt.
    if (distance > 0) {
      EXPECT_EQ(state->SolveIn(distance - 1), std::nullopt);
    }
  }
}

// A puzzle whose positions are never examined: it counts draws and answers
// SolveIn with a text on its first `near` calls.
class FakePuzzle : public CubePuzzle {
 public:
  explicit FakePuzzle(int near) : CubePuzzle(2), near_(near) {}

  std::optional<std::string> SolveIn(const PuzzleStatePtr&, int n) const override {
    asked.push_back(n);
    // The call is recorded before the comparison, so call number near_ still counts as near. Only
    // the presence of a text matters to the loop.
    if (static_cast<int>(asked.size()) <= near_) return "R";
    return std::nullopt;
  }
  PuzzleStateAndGenerator GenerateRandomMoves(Utils::RandomRef) const override {
    ++draws;
    // Numbering the generator lets the test tell which draw was returned.
    return PuzzleStateAndGenerator(GetSolvedState(), "draw " + std::to_string(draws));
  }

  mutable std::vector<int> asked;
  mutable int draws = 0;

 private:
  int near_;
};

TEST(GenerateWcaScramble, DrawsUntilAPositionIsFarEnough) {
  struct Case {
    int near;
    int minDistance;
  };
  // The last case has two near positions and a minimum of 4: the loop draws three times, asks with
  // limit 3 each time and returns "draw 3".
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{2, 4}}) {
    SCOPED_TRACE(testing::Message() << c.near << " near positions, min distance " << c.minDistance);
    FakePuzzle puzzle(c.near);
    puzzle.SetWcaMinScrambleDistance(c.minDistance);
    base::RandomSource random(1);
    EXPECT_EQ(puzzle.GenerateWcaScramble(random), "draw " + std::to_string(c.near + 1));
    EXPECT_EQ(puzzle.draws, c.near + 1);
    EXPECT_EQ(puzzle.asked, std::vector<int>(c.near + 1, c.minDistance - 1));
  }
}

TEST(GenerateRandomMoves, DrawsIrredundantScrambleMoves) {
  const CubePuzzle puzzle(3);
  base::RandomSource random(202);
  for (int i = 0; i < 10; ++i) {
    const PuzzleStateAndGenerator drawn = puzzle.GenerateRandomMoves(random);
    const std::vector<std::string> tokens = Tokens(drawn.Generator);
    ASSERT_EQ(tokens.size(), 25u) << drawn.Generator;
    // The simulator replays the generator, so State and Generator must describe the same position.
    EXPECT_EQ(AsCube(drawn.State).ToFaceCube(), testkit::ApplyMoves(drawn.Generator));
    EXPECT_FALSE(testsupport::HasMergeableMoves(tokens)) << drawn.Generator;
  }
}

// Always answers 0, so reservoir sampling keeps the last candidate, and
// records the bound of every draw.
struct RecordingRandom {
  std::uint32_t Next(std::uint32_t n) {
    bounds.push_back(n);
    return 0;
  }
  std::vector<std::uint32_t> bounds;
};

TEST(GenerateRandomMoves, DrawsOncePerRemainingCandidateUntilOneIsNotRedundant) {
  const CubePuzzle puzzle(3);
  RecordingRandom random;
  const PuzzleStateAndGenerator drawn = puzzle.GenerateRandomMoves(random);
  // The last scramble move is B'. After B' the B moves are redundant and
  // drawn again, over fewer candidates, until D' is left last; after D' the
  // B' is fine again.
  std::vector<std::uint32_t> expected;
  // Reservoir sampling over c candidates asks for bounds 1 to c in turn.
  const auto drawOver = [&](std::uint32_t candidates) {
    for (std::uint32_t k = 1; k <= candidates; ++k) expected.push_back(k);
  };
  for (int move = 0; move < 25; ++move) {
    drawOver(18);
    // Move 1 follows B', so the draws over 18, 17 and 16 candidates each end on a B move and are
    // rejected. The fourth, over 15, gives D'.
    if (move % 2 == 1) drawOver(17), drawOver(16), drawOver(15);
  }
  EXPECT_EQ(random.bounds, expected);
  std::string alternating;
  for (int move = 0; move < 25; ++move) alternating += move == 0 ? "B'" : move % 2 ? " D'" : " B'";
  EXPECT_EQ(drawn.Generator, alternating);
}

}  // namespace
}  // namespace Skarn::Puzzles
