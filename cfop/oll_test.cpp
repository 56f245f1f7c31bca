/*
 * Runs the OLL stage alone on cubes built for one outcome each and compares the raw text, leading
 * blank included, and the error code.
 */
#include "cfop/oll.h"

#include <gtest/gtest.h>

#include "cfop/constants.h"
#include "cfop/facelets.h"
#include "cfop/fridrich_solver.h"
#include "cfop/test_util.h"
#include "cfop/tools.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

FridrichSolver OllOf(std::string cube) {
  FridrichSolver solver(std::move(cube));
  OLL::Solve(solver);
  return solver;
}

TEST(OLLTest, AppendsTheAlgorithmOfTheFirstMatchingRow) {
  // The inverse of algorithm 0 makes the cube whose top face algorithm 0 repairs.
  const std::string case0 = testkit::InvertMoves(Constants::OLL_Algs[0]);
  std::string nineYellow(Constants::SolvedCube);
  nineYellow[0] = 'y';
  testkit::PieceState flipped;  // no legal cube shows one flipped U edge
  flipped.edgeFlip[1] = 1;
  struct Case {
    const char* name;
    std::string cube;
    std::string raw;
    int error;
  };
  // A U turn after the setup moves the same pattern a quarter round, so a relabelled form of the
  // algorithm must be chosen. The flipped edge still leaves eight yellow stickers and passes the
  // count, but matches no row: a lone blank and no error.
  const Case cases[] = {
      {"U face yellow", testutil::CubeAfter(testkit::InvertMoves(Constants::PLL_Algs[10])), "", 0},
      {"case 0", testutil::CubeAfter(case0), " R U R' U R U2 R'", 0},
      {"case 0 after U", testutil::CubeAfter(case0 + " U"),
       " " + Tools::ydPerm(Constants::OLL_Algs[0]), 0},
      {"case 0 after U2", testutil::CubeAfter(case0 + " U2"),
       " " + Tools::y2Perm(Constants::OLL_Algs[0]), 0},
      {"nine yellow stickers", nineYellow, "", -6},
      {"one flipped edge", FaceletsToCube(testkit::FaceletsOf(flipped)), " ", 0},
  };
  for (const Case& c : cases) {
    const FridrichSolver solver = OllOf(c.cube);
    EXPECT_EQ(solver.Solution, c.raw) << c.name;
    EXPECT_EQ(solver.ErrorCode, c.error) << c.name;
  }
}

}  // namespace
}  // namespace Brevik
