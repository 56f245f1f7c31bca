#include "scramble/puzzles/algorithm_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "scramble/puzzles/cube_puzzle.h"
#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Puzzles {
namespace {

// The exception types must stay unrelated, so that a handler for one never catches another.
// PopMove depends on this: it catches InvalidMoveException alone and turns it into an assertion
// failure.
static_assert(!std::is_base_of_v<InvalidMoveException, InvalidScrambleException>);
static_assert(!std::is_base_of_v<InvalidScrambleException, InvalidMoveException>);
static_assert(!std::is_base_of_v<Utils::AssertionFailure, InvalidMoveException>);
static_assert(!std::is_base_of_v<Utils::AssertionFailure, InvalidScrambleException>);
static_assert(!std::is_base_of_v<InvalidMoveException, Utils::AssertionFailure>);

void ExpectInvariants(const AlgorithmBuilder& builder) {
  EXPECT_EQ(builder.GetStates().size(), builder.GetMoves().size() + 1);
  EXPECT_TRUE(builder.GetState()->Equals(*builder.GetStates().back()));
  // Equality holds only up to a turn of the whole cube, since the recorded names may differ from
  // the given ones.
  EXPECT_TRUE(builder.GetState()->EqualsNormalized(*builder.GetUnNormalizedState()));
}

// `moves` is what the test appends, `built` the text the builder should then hold and `cost` its
// total. In the cases below each recorded move costs 1, half turns and wide turns included.
struct BuildCase {
  int size;
  MergingMode mode;
  std::string moves;
  std::string built;
  int cost;
};

class BuilderCases : public testing::TestWithParam<BuildCase> {};

TEST_P(BuilderCases, MergesCancelsAndRenamesMoves) {
  const BuildCase& c = GetParam();
  const CubePuzzle puzzle(c.size);
  AlgorithmBuilder builder(c.mode, puzzle.GetSolvedState());
  for (const std::string& move : AlgorithmBuilder::SplitAlgorithm(c.moves)) {
    builder.AppendMove(move);
    ExpectInvariants(builder);
  }
  EXPECT_EQ(builder.ToString(), c.built);
  EXPECT_EQ(builder.GetTotalCost(), c.cost);
  // Whatever the recorded names, they reach the position of the given moves.
  EXPECT_TRUE(
      builder.GetState()->EqualsNormalized(*puzzle.GetSolvedState()->ApplyAlgorithm(c.moves)));
  EXPECT_TRUE(builder.GetStateAndGenerator().State->Equals(*builder.GetState()));
  EXPECT_EQ(builder.GetStateAndGenerator().Generator, c.built);
}

// On size 2, opposite faces differ only by a turn of the whole cube, so L is recorded as R and D
// as U. R L R therefore counts as three quarter turns of R, which is R'. On size 3, R L R keeps L
// apart and merges only the two R moves into R2.
INSTANTIATE_TEST_SUITE_P(
    Moves, BuilderCases,
    testing::Values(BuildCase{3, MergingMode::CanonicalizeMoves, "R R", "R2", 1},
                    BuildCase{3, MergingMode::CanonicalizeMoves, "R R'", "", 0},
                    BuildCase{3, MergingMode::CanonicalizeMoves, "R L R", "R2 L", 2},
                    BuildCase{3, MergingMode::CanonicalizeMoves, "R U R'", "R U R'", 3},
                    BuildCase{3, MergingMode::CanonicalizeMoves, "R2 L R2", "L", 1},
                    // A whole-cube turn records nothing but renames later moves.
                    BuildCase{3, MergingMode::CanonicalizeMoves, "R x U", "R F", 2},
                    BuildCase{2, MergingMode::CanonicalizeMoves, "L", "R", 1},
                    BuildCase{2, MergingMode::CanonicalizeMoves, "R L R", "R'", 1},
                    BuildCase{2, MergingMode::CanonicalizeMoves, "D U", "U2", 1},
                    BuildCase{3, MergingMode::NoMerging, "R R'", "R R'", 2},
                    BuildCase{2, MergingMode::NoMerging, "L Rw", "L Rw", 2}));

// A NoMerging builder would record R' after R as a move of its own, yet IsRedundant must still
// report that the two cancel.
TEST(AlgorithmBuilder, RedundancyIsJudgedCanonicallyInBothModes) {
  const CubePuzzle puzzle(3);
  for (MergingMode mode : {MergingMode::NoMerging, MergingMode::CanonicalizeMoves}) {
    AlgorithmBuilder builder(mode, puzzle.GetSolvedState());
    builder.AppendMove("R");
    EXPECT_TRUE(builder.IsRedundant("R'"));
    EXPECT_TRUE(builder.IsRedundant("R"));
    EXPECT_FALSE(builder.IsRedundant("U"));
    builder.AppendMove("L");
    EXPECT_TRUE(builder.IsRedundant("R2")) << "merges across the commuting L";
  }
}

TEST(AlgorithmBuilder, PopMoveReplaysTheRest) {
  const CubePuzzle puzzle(3);
  AlgorithmBuilder builder(MergingMode::CanonicalizeMoves, puzzle.GetSolvedState());
  builder.AppendAlgorithm("R U R");
  // With U gone the two R moves become neighbours, so the replay leaves one move where two
  // remained.
  EXPECT_EQ(builder.PopMove(1), "U");
  EXPECT_EQ(builder.ToString(), "R2") << "the replay merges what the removed move kept apart";
  EXPECT_EQ(builder.GetTotalCost(), 1);
  ExpectInvariants(builder);

  builder.ResetToState(puzzle.GetSolvedState());
  builder.AppendAlgorithm("R U");
  EXPECT_EQ(builder.PopMove(0), "R");
  EXPECT_EQ(builder.ToString(), "U");
  EXPECT_TRUE(builder.GetState()->Equals(*puzzle.GetSolvedState()->Apply("U")));
  // One move is left, so index 1 is just past the end and -1 just before the start. The text is
  // checked again afterwards because the index test must come before the reset.
  for (int index : {-1, 1}) EXPECT_THROW(builder.PopMove(index), std::out_of_range) << index;
  EXPECT_EQ(builder.ToString(), "U");
}

// Merging works across the border between two algorithms: the U ending the first and the U
// starting the second become U2. R' cannot cancel R, because U2 does not commute with it.
TEST(AlgorithmBuilder, AppendsAlgorithmsInOrder) {
  const CubePuzzle puzzle(3);
  AlgorithmBuilder builder(MergingMode::CanonicalizeMoves, puzzle.GetSolvedState());
  const std::vector<std::string> algorithms{"R U", "U R'"};
  builder.AppendAlgorithms(algorithms);
  EXPECT_EQ(builder.ToString(), "R U2 R'");
}

TEST(MoveErrors, CarryTheirTexts) {
  const CubePuzzle puzzle(3);
  const PuzzleStatePtr solved = puzzle.GetSolvedState();
  try {
    solved->Apply("Q");
    // Reached only if the call did not throw; the failure is recorded here because no handler
    // would run.
    ADD_FAILURE() << "Q was accepted";
  } catch (const InvalidMoveException& e) {
    EXPECT_STREQ(e.what(), "Invalid move: Unrecognized turn Q");
  }
  try {
    solved->ApplyAlgorithm("R Q");
    ADD_FAILURE() << "R Q was accepted";
  } catch (const InvalidScrambleException& e) {
    EXPECT_STREQ(e.what(), "Invalid scramble: R Q");
    // ApplyAlgorithm reports the whole text as an invalid scramble and keeps the error of the
    // single move inside, so a caller can still find out which move was wrong.
    ASSERT_TRUE(e.InnerException());
    EXPECT_THROW(std::rethrow_exception(e.InnerException()), InvalidMoveException);
  }
  // Built from a text alone, the exception adds no prefix and holds no inner error.
  EXPECT_STREQ(InvalidScrambleException("R Q").what(), "R Q");
  EXPECT_FALSE(InvalidScrambleException("R Q").InnerException());
}

TEST(MoveErrors, LeaveEitherBuilderUsable) {
  const CubePuzzle puzzle(3);
  for (MergingMode mode : {MergingMode::NoMerging, MergingMode::CanonicalizeMoves}) {
    AlgorithmBuilder builder(mode, puzzle.GetSolvedState());
    builder.AppendMove("R");
    const PuzzleStatePtr before = builder.GetState();
    EXPECT_THROW(builder.AppendMove("Q"), InvalidMoveException);
    // The tab does not split, so "U\tR" is a single unknown name and U is not appended on its own.
    EXPECT_THROW(builder.AppendAlgorithm("U\tR"), InvalidMoveException);
    EXPECT_THROW(builder.IsRedundant("Q"), InvalidMoveException);
    EXPECT_EQ(builder.ToString(), "R");
    EXPECT_EQ(builder.GetTotalCost(), 1);
    EXPECT_TRUE(builder.GetState()->Equals(*before));
    ExpectInvariants(builder);
    // A normal move afterwards shows that the failed calls left the list, the positions and the
    // cost fit for further use.
    builder.AppendMove("U");
    EXPECT_EQ(builder.ToString(), "R U");
    ExpectInvariants(builder);
  }
}

TEST(SplitAlgorithm, SplitsAtBlanksAndLineFeedsOnly) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"", {}},
      {"   ", {}},
      {"\n", {}},
      {" \t\r ", {}},
      {"R  U\nF ", {"R", "U", "F"}},
      {"R\tU", {"R\tU"}},
      {"R\r\nU", {"R\r", "U"}},
  };
  for (const auto& [text, pieces] : cases)
    EXPECT_EQ(AlgorithmBuilder::SplitAlgorithm(text), pieces) << text;
}

}  // namespace
}  // namespace Skarn::Puzzles
