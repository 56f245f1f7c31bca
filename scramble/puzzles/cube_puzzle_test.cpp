#include "scramble/puzzles/cube_puzzle.h"

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "scramble/puzzles/cube_scramble_text.h"
#include "scramble/puzzles/cube_test_support.h"
#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/assertion.h"
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"

namespace Skarn::Puzzles {
namespace {

using Face = CubePuzzle::Face;
using testsupport::FaceletsOf;

// The reference points into the object the shared_ptr owns. Calls on a temporary state must
// therefore finish within the same full expression. A state of another type makes the cast throw
// std::bad_cast.
const CubePuzzle::CubeState& AsCube(const PuzzleStatePtr& state) {
  return dynamic_cast<const CubePuzzle::CubeState&>(*state);
}

TEST(CubePuzzle, FaceTurnsMatchTheSimulator) {
  const CubePuzzle puzzle(3);
  EXPECT_EQ(AsCube(puzzle.GetSolvedState()->Apply("R")).ToFaceCube(),
            "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB");
  base::RandomSource random(101);
  for (int i = 0; i < 200; ++i) {
    const std::string moves = testkit::RandomMoves(random, 25);
    ASSERT_EQ(AsCube(puzzle.GetSolvedState()->ApplyAlgorithm(moves)).ToFaceCube(),
              testkit::ApplyMoves(moves))
        << moves;
  }
}

// Face turns move the corners of a 3x3x3 exactly as they move a 2x2x2, so the simulator's corner
// facelets are the expected image.
TEST(CubePuzzle, TwoByTwoTurnsAreTheSimulatorsCorners) {
  const CubePuzzle puzzle(2);
  base::RandomSource random(102);
  for (int i = 0; i < 50; ++i) {
    const std::string moves = testkit::RandomMoves(random, 15);
    ASSERT_EQ(FaceletsOf(AsCube(puzzle.GetSolvedState()->ApplyAlgorithm(moves)).GetImage()),
              testkit::CornerFacelets(testkit::ApplyMoves(moves)))
        << moves;
  }
}

TEST(CubePuzzle, NamesAndSizes) {
  const CubePuzzle three(3);
  EXPECT_EQ(three.GetLongName(), "3x3x3");
  EXPECT_EQ(three.ToString(), "3x3x3");
  EXPECT_EQ(three.GetShortName(), "333");
  EXPECT_EQ(CubePuzzle(11).GetLongName(), "11x11x11");
  EXPECT_EQ(three.GetRandomMoveCount(), 25);
  EXPECT_EQ(CubePuzzle(4).GetRandomMoveCount(), 40);
  EXPECT_EQ(three.WcaMinScrambleDistance(), 0);
  // The values lie just outside the range 2..11 at both ends, plus a negative one. ADD_FAILURE is
  // needed because a constructor that accepted the size would otherwise let the loop pass
  // silently.
  for (int size : {-1, 0, 1, 12}) {
    try {
      CubePuzzle puzzle(size);
      ADD_FAILURE() << "size " << size << " was accepted";
    } catch (const Utils::AssertionFailure& e) {
      EXPECT_STREQ(e.what(), "Invalid cube size");
    }
  }
}

TEST(CubeMove, Names) {
  const CubePuzzle two(2), three(3), four(4);
  struct Case {
    const CubePuzzle& puzzle;
    Face face;
    int direction;
    int innerSlice;
    std::optional<std::string> name;
  };
  const std::vector<Case> cases{
      {three, Face::R, 1, 0, "R"},          {three, Face::U, 3, 0, "U'"},
      {three, Face::F, 2, 1, "Fw2"},        {three, Face::R, 1, 2, "x"},
      {three, Face::U, 2, 2, "y2"},         {three, Face::F, 3, 2, "z'"},
      {three, Face::L, 1, 2, std::nullopt}, {three, Face::B, 3, 2, std::nullopt},
      {four, Face::R, 3, 2, "3Rw'"},        {four, Face::L, 1, 3, std::nullopt},
      {two, Face::R, 1, 1, "Rw"},           {two, Face::D, 3, 1, "Dw'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CubePuzzle::CubeMove(c.face, c.direction, c.innerSlice, c.puzzle).ToString(), c.name)
        << c.puzzle.Size() << " " << CubePuzzle::FaceLetter(c.face) << c.direction << " "
        << c.innerSlice;
  }
}

// Joins the keys in iteration order, so comparing the string checks the order as well as the set
// of names.
std::string KeyList(const SuccessorMap& map) {
  std::string keys;
  for (const auto& [name, state] : map) keys += (keys.empty() ? "" : " ") + name;
  return keys;
}

TEST(CubeState, SuccessorMapsKeepTheirOrder) {
  const std::string faceTurns = "R R2 R' U U2 U' F F2 F' L L2 L' D D2 D' B B2 B'";
  const std::string wideTurns = "Rw Rw2 Rw' Uw Uw2 Uw' Fw Fw2 Fw' Lw Lw2 Lw' Dw Dw2 Dw' Bw Bw2 Bw'";
  const CubePuzzle two(2), three(3);
  // Both layers of a 2x2x2 have names for all six faces, so 36 moves appear. The scramble map
  // below keeps 9, because L, D and B turns repeat R, U and F up to a whole-cube turn.
  EXPECT_EQ(KeyList(two.GetSolvedState()->GetSuccessorsByName()), faceTurns + " " + wideTurns);
  EXPECT_EQ(KeyList(two.GetSolvedState()->GetScrambleSuccessors()), "R R2 R' U U2 U' F F2 F'");
  EXPECT_EQ(KeyList(three.GetSolvedState()->GetSuccessorsByName()),
            faceTurns + " " + wideTurns + " x x2 x' y y2 y' z z2 z'");
  EXPECT_EQ(KeyList(three.GetSolvedState()->GetScrambleSuccessors()), faceTurns);
  // Single-layer turns of six faces give 18. At inner slice 1, half of the cube, only R, U and F
  // remain, which adds 9.
  EXPECT_EQ(CubePuzzle(4).GetSolvedState()->GetScrambleSuccessors().Count(), 18u + 9u);

  // The canonical map is the scramble map reversed.
  std::string canonical;
  for (const auto& [state, name] : three.GetSolvedState()->GetCanonicalMovesByState()) {
    canonical += (canonical.empty() ? "" : " ") + name;
    EXPECT_TRUE(state->Equals(*three.GetSolvedState()->Apply(name)));
  }
  EXPECT_EQ(canonical, faceTurns);
}

TEST(CubeState, WholeCubeTurnsAndWideTurnsAgreeWithFaceTurns) {
  // A wide turn is the face turn plus the layer behind it; a whole-cube turn
  // changes nothing after normalisation.
  const CubePuzzle three(3);
  const PuzzleStatePtr solved = three.GetSolvedState();
  for (const std::string move : {"x", "y'", "z2", "Rw", "Dw2"}) {
    SCOPED_TRACE(move);
    const PuzzleStatePtr turned = solved->Apply(move);
    // Equals compares raw images, so even a whole-cube turn counts as a change here.
    EXPECT_FALSE(turned->Equals(*solved));
    if (move.find('w') == std::string::npos) {
      EXPECT_TRUE(turned->IsSolved());
    }
  }
  // Rw leaves only the left layer behind, so it equals x followed by L. In the same way Dw2 is U2
  // up to a half turn of the cube, and after x the old F face lies on top, where U turns it.
  EXPECT_TRUE(solved->Apply("Rw")->EqualsNormalized(*solved->Apply("L")));
  EXPECT_TRUE(solved->Apply("Dw2")->EqualsNormalized(*solved->Apply("U2")));
  EXPECT_TRUE(solved->Apply("x")->Apply("U")->EqualsNormalized(*solved->Apply("F")));
}

// The 24 orientations of an image, made with the puzzle's orientation moves.
std::vector<CubePuzzle::Image> Orientations(const CubePuzzle& puzzle,
                                            const CubePuzzle::Image& image) {
  std::vector<CubePuzzle::Image> images;
  for (const auto& moves : puzzle.GetRandomOrientationMoves(puzzle.Size() - 1)) {
    CubePuzzle::Image turned = image;
    for (const CubePuzzle::CubeMove& move : moves) {
      for (int slice = 0; slice <= move.InnerSlice(); ++slice) {
        CubePuzzle::Slice(move.GetFace(), slice, move.Direction(), turned);
      }
    }
    images.push_back(turned);
  }
  return images;
}

TEST(CubePuzzle, NormalizeMapsAllOrientationsToOneImage) {
  base::RandomSource random(103);
  // Sizes 2 to 5 cover even and odd cubes, with and without fixed centres. The random turns
  // include inner layers, so centres may leave their places too.
  for (int size = 2; size <= 5; ++size) {
    SCOPED_TRACE(size);
    const CubePuzzle puzzle(size);
    CubePuzzle::Image scrambled(size);
    for (int i = 0; i < 30; ++i) {
      CubePuzzle::Slice(static_cast<Face>(random.Next(6)), static_cast<int>(random.Next(size)),
                        1 + static_cast<int>(random.Next(3)), scrambled);
    }
    for (const CubePuzzle::Image& start : {CubePuzzle::Image(size), scrambled}) {
      const std::vector<CubePuzzle::Image> orientations = Orientations(puzzle, start);
      std::set<std::string> distinct;
      const CubePuzzle::Image normal = CubePuzzle::Normalize(start);
      EXPECT_TRUE(CubePuzzle::IsNormalized(normal));
      for (const CubePuzzle::Image& image : orientations) {
        distinct.insert(FaceletsOf(image));
        EXPECT_TRUE(CubePuzzle::Normalize(image) == normal);
      }
      // A full set of 24 different images shows that no two move lists lead to the same
      // orientation. Without this check, repeated lists would go unnoticed in the loop above.
      EXPECT_EQ(distinct.size(), 24u);
    }
    // The solved image is already normalised and must come back unchanged.
    EXPECT_TRUE(CubePuzzle::Normalize(CubePuzzle::Image(size)) == CubePuzzle::Image(size));
  }
}

TEST(CubeState, SolvedIsItsOwnNormalizedPosition) {
  const CubePuzzle puzzle(3);
  const PuzzleStatePtr solved = puzzle.GetSolvedState();
  // Comparing shared pointers tests identity, not equal content: the solved state returns itself,
  // and a turned state returns one cached object on each call.
  EXPECT_EQ(solved->GetNormalized(), solved);
  const PuzzleStatePtr turned = solved->Apply("y");
  EXPECT_EQ(turned->GetNormalized(), turned->GetNormalized()) << "cached";
  EXPECT_EQ(turned->GetNormalized()->GetNormalized(), turned->GetNormalized());
  EXPECT_TRUE(turned->GetNormalized()->Equals(*solved));
  EXPECT_THROW((void)AsCube(CubePuzzle(2).GetSolvedState()).ToFaceCube(), Utils::AssertionFailure);
}

TEST(CubeState, EqualityAndHashGoByImage) {
  const CubePuzzle puzzle(3);
  const PuzzleStatePtr a = puzzle.GetSolvedState()->ApplyAlgorithm("R U");
  // The second state comes from a different puzzle object, which shows that equality and hash
  // depend on the image alone. The order of the moves does matter, as the last check shows.
  const PuzzleStatePtr b = CubePuzzle(3).GetSolvedState()->ApplyAlgorithm("R U");
  EXPECT_TRUE(a->Equals(*b));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  EXPECT_FALSE(a->Equals(*puzzle.GetSolvedState()->ApplyAlgorithm("U R")));
}

// ---- 2x2x2 solver states ----

TEST(TwoByTwoState, SolvedAndOneTurn) {
  const CubePuzzle puzzle(2);
  const auto state = [&](const std::string& moves) {
    return AsCube(puzzle.GetSolvedState()->ApplyAlgorithm(moves)).ToTwoByTwoState();
  };
  // On the solved cube the corner codes are 0 to 6 in order with no twist, and both packed values
  // are 0. The values after R pin down the packing of permutation and twist.
  EXPECT_EQ(state("").Permutation, 0);
  EXPECT_EQ(state("").Orientation, 0);
  EXPECT_EQ(state("R").Permutation, 3011);
  EXPECT_EQ(state("R").Orientation, 516);
}

TEST(TwoByTwoState, FollowsTheSolversMoveTables) {
  const CubePuzzle puzzle(2);
  const std::array<std::string, 9> moves{"U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'"};
  for (int move = 0; move < 9; ++move) {
    const Solvers::TwoByTwoState state =
        AsCube(puzzle.GetSolvedState()->Apply(moves[move])).ToTwoByTwoState();
    EXPECT_EQ(state.Permutation, Solvers::TwoByTwoSolver::GetTables().movePerm[0][move])
        << moves[move];
    EXPECT_EQ(state.Orientation, Solvers::TwoByTwoSolver::GetTables().moveOrient[0][move])
        << moves[move];
  }
}

TEST(TwoByTwoState, RefusesACornerWithoutTheReferenceAxis) {
  const CubePuzzle puzzle(2);
  // Solved, but the URF corner shows R, F, R: no U or D colour.
  std::array<int, 24> list{};
  for (int i = 0; i < 24; ++i) list[i] = i / 4;
  const CubePuzzle::Sticker urfTop = CubePuzzle::GetCornerStickerPlaces(2)[0][0];
  list[4 * static_cast<int>(urfTop.face) + 2 * urfTop.row + urfTop.col] = static_cast<int>(Face::R);
  const CubePuzzle::CubeStatePtr cube = puzzle.NewCubeState(list);
  EXPECT_FALSE(CubePuzzle::NewToTwoByTwoState(cube->GetImage()).has_value());
  EXPECT_THROW(cube->ToTwoByTwoState(), Utils::AssertionFailure);
}

TEST(TwoByTwoState, ColoursOutsideTheFacesAreAssertionFailures) {
  const CubePuzzle puzzle(2);
  std::array<int, 24> list{};
  for (int i = 0; i < 24; ++i) list[i] = i / 4;
  // The nearest values outside 0..5 on either side.
  for (int colour : {-1, 6}) {
    list[0] = colour;
    EXPECT_THROW(puzzle.NewCubeState(list), Utils::AssertionFailure) << colour;
    CubePuzzle::Image image(2);
    // Writing through At bypasses the check in NewCubeState, so the conversion has to find the
    // colour itself. This place belongs to the DBL corner, the reference from which the weights
    // are built.
    image.At(Face::D, 1, 0) = static_cast<std::int8_t>(colour);
    EXPECT_THROW(CubePuzzle::NewToTwoByTwoState(image), Utils::AssertionFailure) << colour;
    EXPECT_THROW(testsupport::FaceletsOf(image), Utils::AssertionFailure) << colour;
  }
}

TEST(BuildScrambleFromText, AnInvalidSolverTextIsAnAssertionFailureCarryingTheScramble) {
  const CubePuzzle puzzle(3);
  // Valid text is accepted and its repeated turn merged: R R becomes R2.
  EXPECT_EQ(BuildScrambleFromText(puzzle, "R R U").Generator, "R2 U");
  try {
    BuildScrambleFromText(puzzle, "Error 8");
    ADD_FAILURE() << "accepted";
  } catch (const Utils::AssertionFailure& failure) {
    EXPECT_STREQ(failure.what(), "Invalid move: Unrecognized turn Error");
    try {
      // The failure carries its cause as an exception_ptr, and rethrowing is the way to reach its
      // type. The chain runs from the assertion failure to the invalid scramble to the invalid
      // move. An inner exception of another type would escape the handler and fail the test.
      std::rethrow_exception(failure.Inner());
    } catch (const InvalidScrambleException& scramble) {
      EXPECT_STREQ(scramble.what(), "Invalid scramble: Error 8");
      EXPECT_THROW(std::rethrow_exception(scramble.InnerException()), InvalidMoveException);
    }
  }
}

}  // namespace
}  // namespace Skarn::Puzzles
