/*
 * Tests the cross stage by its exact move text on a few chosen cubes, and by its result on each
 * placement of the four white edges. In both, a FridrichSolver is built from the cube and
 * Cross::Solve fills its solution. The second test replays that text on the separate simulator, so
 * it doesn't depend on the solver's own cube turns.
 */
#include "cfop/cross.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "cfop/constants.h"
#include "cfop/facelets.h"
#include "cfop/fridrich_solver.h"
#include "cfop/test_util.h"
#include "cfop/tools.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

FridrichSolver CrossOf(std::string_view facelets) {
  FridrichSolver solver(FaceletsToCube(facelets));
  Cross::Solve(solver);
  return solver;
}

std::string FlippedInPlace() {
  testkit::PieceState state;
  state.edgeFlip[5] = 1;  // DF, white up front
  state.edgeFlip[3] = 1;  // UB, to keep the cube legal
  return testkit::FaceletsOf(state);
}

TEST(CrossTest, AppendsTheAlgorithmOfEachMissingEdge) {
  std::string fiveWhites(testkit::kSolvedFacelets);
  fiveWhites[5] = 'D';
  struct Case {
    const char* name;
    std::string facelets;
    const char* raw;
    int error;
  };
  // After D, green takes R2 U F2, orange B2 U R2 and blue L2 U B2. Blue's L2 also brings red down
  // to its home, so red adds nothing. The leading blank comes from MoveCross.
  const Case cases[] = {
      {"solved", std::string(testkit::kSolvedFacelets), "", 0},
      {"cross done, rest scrambled", testkit::ApplyMoves("R U R' U2 F' U F"), "", 0},
      {"after F", testkit::ApplyMoves("F"), " F'", 0},
      {"after F'", testkit::ApplyMoves("F'"), " F", 0},
      {"after D", testkit::ApplyMoves("D"), " R2 U F2 B2 U R2 L2 U B2", 0},
      {"green flipped in place", FlippedInPlace(), " D R D' F", 0},
      {"five white edge stickers", fiveWhites, "", -1},
  };
  for (const Case& c : cases) {
    const FridrichSolver solver = CrossOf(c.facelets);
    EXPECT_EQ(solver.Solution, c.raw) << c.name;
    EXPECT_EQ(solver.ErrorCode, c.error) << c.name;
  }
}

// Every placement of the four white edges, each either way round, on a cube
// whose other stickers are blank.
TEST(CrossTest, BringsEveryPlacementOfTheWhiteEdgesHome) {
  std::vector<std::array<int, 2>> edges;
  for (int s : Constants::EdgePositions) {
    // ConjugateEdge gives an edge's other sticker, so keeping the lower of the two lists each edge
    // once.
    if (s < Tools::ConjugateEdge(s)) edges.push_back({s, Tools::ConjugateEdge(s)});
  }
  ASSERT_EQ(edges.size(), 12u);
  const auto& facelet = testutil::FaceletOfSticker();
  constexpr std::string_view kColours = "gobr", kFaces = "FRBL";
  std::array<int, 4> at{};
  int cases = 0;
  for (at[0] = 0; at[0] < 12; ++at[0]) {
    for (at[1] = 0; at[1] < 12; ++at[1]) {
      for (at[2] = 0; at[2] < 12; ++at[2]) {
        for (at[3] = 0; at[3] < 12; ++at[3]) {
          if (std::set<int>(at.begin(), at.end()).size() < 4) continue;
          // Bit i turns edge i round, so flips 5 turns green and blue. The blank pieces can make
          // up for any parity, so each case fits some legal cube.
          for (int flips = 0; flips < 16; ++flips) {
            // The same state twice: sticker order and colour letters for the solver, facelet order
            // and face letters for the simulator.
            std::string cube(54, '-'), facelets(54, '.');
            for (int i = 0; i < 4; ++i) {
              const auto [white, side] = edges[at[i]];
              const bool flip = flips >> i & 1;
              cube[flip ? side : white] = 'w';
              cube[flip ? white : side] = kColours[i];
              facelets[facelet[flip ? side : white]] = 'D';
              facelets[facelet[flip ? white : side]] = kFaces[i];
            }
            FridrichSolver solver(cube);
            Cross::Solve(solver);
            ASSERT_EQ(solver.ErrorCode, 0) << facelets;
            ASSERT_TRUE(testutil::CrossHome(testkit::ApplyMoves(solver.Solution, facelets)))
                << facelets << " with" << solver.Solution;
            ++cases;
          }
        }
      }
    }
  }
  // 11,880 placements times 16 flips, 190,080 in all; the count shows that the loops skipped no
  // case.
  EXPECT_EQ(cases, 12 * 11 * 10 * 9 * 16);
}

}  // namespace
}  // namespace Brevik
