/*
 * Checks the piece model against the simulator for the solved cube and one U turn, then checks
 * that IsLegal refuses each kind of single defect and that random states are legal.
 */
#include "testing/random_cube.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/random.h"
#include "testing/cube_simulator.h"

namespace testkit {
namespace {

TEST(RandomCubeTest, PieceStatesGiveTheirFacelets) {
  EXPECT_EQ(FaceletsOf(PieceState{}), kSolvedFacelets);
  PieceState afterU;  // a clockwise U carries each top piece one slot on
  afterU.cornerPerm = {3, 0, 1, 2, 4, 5, 6, 7};
  afterU.edgePerm = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(FaceletsOf(afterU), ApplyMoves("U"));
  // Two swapped edges make the edge parity odd while the corners stay even.
  PieceState swapped;
  std::swap(swapped.edgePerm[0], swapped.edgePerm[1]);
  EXPECT_FALSE(IsLegal(swapped));
  PieceState twisted;
  // The twists now sum to 1, which is not a multiple of 3.
  twisted.cornerTwist[0] = 1;
  EXPECT_FALSE(IsLegal(twisted));
  PieceState flipped;
  flipped.edgeFlip[3] = 1;
  EXPECT_FALSE(IsLegal(flipped));
}

TEST(RandomCubeTest, RandomStatesAreLegalAndVaried) {
  // The fixed seed gives the same states on each run.
  base::RandomSource random(7);
  std::string previous;
  for (int i = 0; i < 200; ++i) {
    const PieceState state = RandomLegalPieces(random);
    ASSERT_TRUE(IsLegal(state));
    const std::string facelets = FaceletsOf(state);
    for (char face : std::string_view("URFDLB")) {
      EXPECT_EQ(std::count(facelets.begin(), facelets.end(), face), 9);
    }
    EXPECT_NE(facelets, previous);
    previous = facelets;
  }
}

}  // namespace
}  // namespace testkit
