/*
 * Checks the simulator against two fixed sticker strings, then by properties that need none: four
 * equal turns, a turn and its inverse, a double turn, and scrambles undone by InvertMoves. Bad
 * input must throw.
 */
#include "testing/cube_simulator.h"

#include <gtest/gtest.h>

#include "base/random.h"

namespace testkit {
namespace {

TEST(CubeSimulatorTest, KnownPositions) {
  EXPECT_EQ(ApplyMoves("U"), "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB");
  EXPECT_EQ(ApplyMoves("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2"),
            "UBULURUFURURFRBRDRFUFLFRFDFDFDLDRDBDLULBLFLDLBUBRBLBDB");
  // Covers the parser's spellings too: U2 equals UU, F' equals f, and a trailing blank is skipped.
  EXPECT_EQ(ApplyMoves("R U2 F' "), ApplyMoves("RUUf"));
}

TEST(CubeSimulatorTest, EveryFaceTurnHasOrderFour) {
  for (char face : std::string_view("URFDLB")) {
    const std::string x(1, face);
    EXPECT_TRUE(CubeSimulator(ApplyMoves(x + " " + x + "'")).IsSolved()) << face;
    EXPECT_EQ(ApplyMoves(x + x + x + x), kSolvedFacelets) << face;
    EXPECT_EQ(ApplyMoves(x + "2"), ApplyMoves(x + x)) << face;
    // Without this, a turn that did nothing would pass the checks above.
    EXPECT_NE(ApplyMoves(x), kSolvedFacelets) << face;
  }
}

TEST(CubeSimulatorTest, RandomTextThenItsInverseSolves) {
  base::RandomSource random(2024);
  for (int i = 0; i < 20; ++i) {
    const std::string moves = RandomMoves(random, 30);
    const std::string scrambled = ApplyMoves(moves);
    EXPECT_FALSE(CubeSimulator(scrambled).IsSolved());
    EXPECT_TRUE(Solves(scrambled, InvertMoves(moves)));
  }
}

TEST(CubeSimulatorTest, MalformedTextIsAnError) {
  // "2" and "'" are valid only after a move, so alone they must fail.
  for (const char* bad : {"X", "R3", "2", "R,U", "'"}) {
    EXPECT_THROW(ApplyMoves(bad), std::invalid_argument) << bad;
  }
  EXPECT_THROW(CubeSimulator("UUU"), std::invalid_argument);
}

}  // namespace
}  // namespace testkit
