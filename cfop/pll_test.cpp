/*
 * Checks the last layer in two ways: PLL alone against exact raw text and error codes, then OLL
 * followed by PLL over the whole space of top layers. The second test replays the text on a
 * simulator, so the solver's cube and its written moves must agree.
 */
#include "cfop/pll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "cfop/constants.h"
#include "cfop/facelets.h"
#include "cfop/fridrich_solver.h"
#include "cfop/oll.h"
#include "cfop/test_util.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

TEST(PLLTest, PermutesThenAlignsTheTopLayer) {
  std::string fourGreen(Constants::SolvedCube), yellowOnTop(Constants::SolvedCube);
  // Sticker 9 is orange when solved, so green now has four stickers and fails on the fourth.
  fourGreen[9] = 'g';
  // Green keeps two, so eleven stickers are placed instead of twelve.
  yellowOnTop[0] = 'y';
  struct Case {
    const char* name;
    std::string cube;
    std::string raw;
    int error;
  };
  // The double blank in the turned cases comes from two steps: MovePLL adds its pre-turn text
  // because the rows are not home, then Align adds a blank with its turn.
  const Case cases[] = {
      {"solved", std::string(Constants::SolvedCube), "", 0},
      {"after U", testutil::CubeAfter("U"), "  U'", 0},
      {"after U2", testutil::CubeAfter("U2"), "  U2", 0},
      {"after U'", testutil::CubeAfter("U'"), "  U", 0},
      {"case 3", testutil::CubeAfter(testkit::InvertMoves(Constants::PLL_Algs[3])),
       " R2 L2 D R2 L2 U2 R2 L2 D R2 L2", 0},
      {"case 10", testutil::CubeAfter(testkit::InvertMoves(Constants::PLL_Algs[10])),
       " R U R' U' R' F R2 U' R' U' R U R' F'", 0},
      {"four green top stickers", fourGreen, "", -7},
      {"yellow top sticker", yellowOnTop, "", -8},
  };
  for (const Case& c : cases) {
    FridrichSolver solver(c.cube);
    PLL::Solve(solver);
    EXPECT_EQ(solver.Solution, c.raw) << c.name;
    EXPECT_EQ(solver.ErrorCode, c.error) << c.name;
  }
}

// Every orientation and permutation of the top layer over finished first two
// layers: OLL leaves the U face done and the rest intact, PLL then solves.
TEST(LastLayerTest, SolvesEveryTopLayer) {
  std::array<int, 4> corners{}, edges{};
  std::iota(corners.begin(), corners.end(), 0);
  int states = 0;
  do {
    std::iota(edges.begin(), edges.end(), 0);
    do {
      for (int twists = 0; twists < 27; ++twists) {
        for (int flips = 0; flips < 8; ++flips) {
          testkit::PieceState s;
          std::copy(corners.begin(), corners.end(), s.cornerPerm.begin());
          std::copy(edges.begin(), edges.end(), s.edgePerm.begin());
          // twists is read in base 3: 14 gives 2, 1 and 1, and the fourth twist becomes (6 - 4) %
          // 3 = 2, so the sum 6 is a multiple of 3. The last flip likewise makes the flip sum
          // even.
          s.cornerTwist[0] = twists % 3;
          s.cornerTwist[1] = twists / 3 % 3;
          s.cornerTwist[2] = twists / 9;
          s.cornerTwist[3] = (6 - s.cornerTwist[0] - s.cornerTwist[1] - s.cornerTwist[2]) % 3;
          s.edgeFlip[0] = flips & 1;
          s.edgeFlip[1] = flips >> 1 & 1;
          s.edgeFlip[2] = flips >> 2 & 1;
          s.edgeFlip[3] = (s.edgeFlip[0] + s.edgeFlip[1] + s.edgeFlip[2]) % 2;
          if (!testkit::IsLegal(s)) continue;
          const std::string facelets = testkit::FaceletsOf(s);
          FridrichSolver solver(FaceletsToCube(facelets));
          OLL::Solve(solver);
          testkit::CubeSimulator cube(facelets);
          cube.Apply(solver.Solution);
          ASSERT_TRUE(testutil::TopFaceDone(cube.Facelets())) << facelets;
          ASSERT_TRUE(testutil::FirstTwoLayersHome(cube.Facelets())) << facelets;
          // The simulator has already made the OLL moves, so they must not be applied again.
          solver.Solution.clear();
          PLL::Solve(solver);
          cube.Apply(solver.Solution);
          ASSERT_TRUE(cube.IsSolved()) << facelets;
          ASSERT_EQ(solver.ErrorCode, 0) << facelets;
          ++states;
        }
      }
    } while (std::next_permutation(edges.begin(), edges.end()));
  } while (std::next_permutation(corners.begin(), corners.end()));
  // Of the 24 edge orders, 12 match the parity of a given corner order, which makes 62208 states.
  EXPECT_EQ(states, 27 * 8 * 24 * 12);
}

}  // namespace
}  // namespace Brevik
