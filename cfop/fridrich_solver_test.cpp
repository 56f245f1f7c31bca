/*
 * Checks whole solves from facelet string to result: fixed cubes with known answers, random legal
 * cubes, cubes that no turns can solve, bad lengths, error priority and independence between
 * solves. Several tests run both entry points on the same input. Solutions are replayed on a
 * separate simulator, so a mistake in the solver's own cube turning would show up as a cube that
 * does not end solved.
 */
#include "cfop/fridrich_solver.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/random.h"
#include "cfop/facelets.h"
#include "cfop/oll.h"
#include "cfop/test_util.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

using Steps = std::array<std::string, 4>;

Steps StepsOf(const FaceletStepSolution& s) { return {s.Cross, s.F2L, s.OLL, s.PLL}; }

TEST(FridrichSolverTest, NewObjectTakesItsTextUnchanged) {
  const FridrichSolver solver("gob");
  EXPECT_EQ(solver.Cube, "gob");
  EXPECT_EQ(solver.ErrorCode, 0);
  EXPECT_EQ(solver.Length, 0);
  EXPECT_FALSE(solver.IsSolved);
  EXPECT_TRUE(solver.Solution.empty());
  EXPECT_EQ(solver.SolverTime.count(), 0);
}

TEST(FridrichSolverTest, GoldenSolutions) {
  struct Case {
    const char* name;
    std::string facelets;
    const char* whole;
    Steps steps;
  };
  // Each case has work for one stage at most: F disturbs the cross and is undone there, while U
  // leaves cross, slots and yellow face intact, so its undoing turn appears in the PLL string.
  const Case cases[] = {
      {"solved", std::string(testkit::kSolvedFacelets), "", {"", "", "", ""}},
      {"after F",
       "UUUUUULLLURRURRURRFFFFFFFFFRRRDDDDDDLLDLLDLLDBBBBBBBBB",
       "F'",
       {"F'", "", "", ""}},
      {"after U", testkit::ApplyMoves("U"), "U'", {"", "", "", "U'"}},
  };
  for (const Case& c : cases) {
    const FaceletSolution whole = SolveFacelets(c.facelets);
    EXPECT_TRUE(whole.IsSolved) << c.name;
    EXPECT_EQ(whole.SolveCode, 1) << c.name;
    EXPECT_EQ(whole.Solution, c.whole) << c.name;
    const FaceletStepSolution steps = SolveFaceletsByStep(c.facelets);
    EXPECT_TRUE(steps.IsSolved) << c.name;
    EXPECT_EQ(StepsOf(steps), c.steps) << c.name;
    EXPECT_EQ(steps.Length, 0) << c.name;
  }
  const FaceletStepSolution afterD = SolveFaceletsByStep(testkit::ApplyMoves("D"));
  // A single D' would solve this cube, but the cross stage answers with nine moves, none of them a
  // D turn. The exact text pins that choice.
  EXPECT_EQ(afterD.Cross, "R2 U F2 B2 U R2 L2 U B2");
  EXPECT_TRUE(afterD.IsSolved);
}

// Uniformly random legal cubes: both entry points solve them, stage by stage.
TEST(FridrichSolverTest, SolvesRandomCubesStageByStage) {
  constexpr int kCubes = 10000;
  base::RandomSource random(20240);
  long total = 0;
  for (int i = 0; i < kCubes; ++i) {
    const std::string facelets = testkit::RandomLegalFacelets(random);
    const FaceletSolution whole = SolveFacelets(facelets);
    ASSERT_TRUE(whole.IsSolved) << facelets << " code " << whole.ErrorCode;
    ASSERT_TRUE(testutil::WellFormed(whole.Solution)) << whole.Solution;
    ASSERT_TRUE(testkit::Solves(facelets, whole.Solution)) << facelets;
    // Moves are parted by single blanks with none in front, so blanks plus one is the move count.
    // An empty solution would break the formula, giving 1 against a Length of 0.
    ASSERT_EQ(whole.Length, std::count(whole.Solution.begin(), whole.Solution.end(), ' ') + 1);
    total += whole.Length;

    const FaceletStepSolution steps = SolveFaceletsByStep(facelets);
    ASSERT_TRUE(steps.IsSolved) << facelets;
    for (const std::string& s : StepsOf(steps)) ASSERT_TRUE(testutil::WellFormed(s)) << s;
    // One simulator takes the four strings in turn, so each check sees the cube as the earlier
    // stages left it.
    testkit::CubeSimulator cube(facelets);
    cube.Apply(steps.Cross);
    ASSERT_TRUE(testutil::CrossHome(cube.Facelets())) << facelets;
    cube.Apply(steps.F2L);
    ASSERT_TRUE(testutil::FirstTwoLayersHome(cube.Facelets())) << facelets;
    cube.Apply(steps.OLL);
    ASSERT_TRUE(testutil::TopFaceDone(cube.Facelets())) << facelets;
    cube.Apply(steps.PLL);
    ASSERT_TRUE(cube.IsSolved()) << facelets;
  }
  // The mean guards solution length: the 10000 cubes must need between 627000 and 647000 moves in
  // total. The fixed seed keeps the figure repeatable.
  EXPECT_NEAR(static_cast<double>(total) / kCubes, 63.7, 1.0);
}

std::string Swapped(std::string facelets, int a, int b) {
  std::swap(facelets[a], facelets[b]);
  return facelets;
}

TEST(FridrichSolverTest, ImpossibleCubesEndUnsolved) {
  // Each state breaks one law of the cube: edge flips must sum to an even number, corner twists to
  // a multiple of 3, and corner and edge permutations must have equal parity.
  testkit::PieceState flipped, twisted, swapped;
  flipped.edgeFlip[1] = 1;
  twisted.cornerTwist[0] = 1;
  std::swap(swapped.edgePerm[0], swapped.edgePerm[1]);
  const std::string solved(testkit::kSolvedFacelets);
  const std::pair<const char*, std::string> cases[] = {
      {"one flipped edge", testkit::FaceletsOf(flipped)},
      {"one twisted corner", testkit::FaceletsOf(twisted)},
      {"two edges swapped", testkit::FaceletsOf(swapped)},
      {"two stickers of a corner swapped", Swapped(solved, 8, 9)},  // U9 and R1
      {"non-face letters first", "xy" + solved.substr(2)},
      {"no face letter at all", std::string(54, 'x')},
  };
  for (const auto& [name, facelets] : cases) {
    const FaceletSolution whole = SolveFacelets(facelets);
    EXPECT_FALSE(whole.IsSolved) << name;
    EXPECT_EQ(whole.SolveCode, -9) << name;
    const FaceletStepSolution steps = SolveFaceletsByStep(facelets);
    EXPECT_FALSE(steps.IsSolved) << name;
    EXPECT_EQ(steps.SolveCode, -9) << name;
  }
}

TEST(FridrichSolverTest, InputLength) {
  const std::string solved(testkit::kSolvedFacelets);
  // FaceletsToCube rejects these before a solver is built. Longer strings are read up to byte 54
  // instead, as the loop below checks.
  EXPECT_THROW(SolveFacelets(solved.substr(0, 53)), std::invalid_argument);
  EXPECT_THROW(SolveFaceletsByStep(""), std::invalid_argument);
  base::RandomSource random(3);
  const std::string facelets = testkit::RandomLegalFacelets(random);
  for (const std::string& longer : {facelets + "U", facelets + "xyz"}) {
    EXPECT_EQ(SolveFacelets(longer).Solution, SolveFacelets(facelets).Solution);
    EXPECT_EQ(StepsOf(SolveFaceletsByStep(longer)), StepsOf(SolveFaceletsByStep(facelets)));
  }
  std::string cross, f2l, oll, pll;
  // The solver itself also refuses 55 letters, unlike the facelet entry. Solution must stay empty
  // because the length check precedes the first stage.
  for (std::string cube : {std::string(53, 'g'), std::string(55, 'g'), std::string()}) {
    FridrichSolver solver(cube);
    EXPECT_THROW(solver.Solve(), std::invalid_argument) << cube.size();
    EXPECT_THROW(solver.SolveByStep(cross, f2l, oll, pll), std::invalid_argument);
    EXPECT_TRUE(solver.Solution.empty());
  }
}

TEST(FridrichSolverTest, FirstFailingStageKeepsItsCode) {
  std::string fiveWhites(testkit::kSolvedFacelets);
  // U6 lands on sticker 37, which leaves seven yellow stickers in the last layer where OLL needs
  // eight.
  fiveWhites[5] = 'D';  // a white edge sticker on U, so OLL fails as well
  FridrichSolver solver(FaceletsToCube(fiveWhites));
  EXPECT_EQ(solver.Solve(), -9);
  EXPECT_EQ(solver.ErrorCode, -1);
  FridrichSolver ollOnly(FaceletsToCube(fiveWhites));
  OLL::Solve(ollOnly);
  EXPECT_EQ(ollOnly.ErrorCode, -6);  // the later failure that must not win
  EXPECT_EQ(SolveFaceletsByStep(fiveWhites).ErrorCode, -1);
}

TEST(FridrichSolverTest, SolvesAreIndependent) {
  base::RandomSource random(99);
  const std::string facelets = testkit::RandomLegalFacelets(random);
  const FaceletSolution alone = SolveFacelets(facelets);
  const Steps stepsAlone = StepsOf(SolveFaceletsByStep(facelets));
  auto same = [&] {
    const FaceletSolution again = SolveFacelets(facelets);
    const FaceletStepSolution steps = SolveFaceletsByStep(facelets);
    return again.Solution == alone.Solution && again.ErrorCode == alone.ErrorCode &&
           again.Length == alone.Length && StepsOf(steps) == stepsAlone;
  };
  testkit::PieceState swapped;  // leaves odd F2L scratch behind
  std::swap(swapped.cornerPerm[4], swapped.cornerPerm[7]);
  std::swap(swapped.edgePerm[8], swapped.edgePerm[11]);
  SolveFacelets(testkit::FaceletsOf(swapped));
  EXPECT_TRUE(same());
  bool first = true, second = true;
  {
    // Each thread writes its own flag and reads the shared baseline without changing it. The
    // enclosing block ends before the flags are checked, because a jthread joins in its
    // destructor.
    std::jthread a([&] {
      for (int i = 0; i < 200; ++i) first = first && same();
    });
    std::jthread b([&] {
      for (int i = 0; i < 200; ++i) second = second && same();
    });
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace Brevik
