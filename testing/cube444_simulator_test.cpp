#include "testing/cube444_simulator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/random.h"

namespace {

using testkit::Cube444Simulator;

// A scrambled start, so that identities are not checked on a solved cube
// only; every sticker gets its own character to catch any misplaced one.
Cube444Simulator Labelled() {
  std::string s;
  for (int i = 0; i < testkit::kCube444Stickers; ++i) s.push_back(static_cast<char>(33 + i));
  Cube444Simulator c(s);
  c.Apply("R Uw2 F' Lw D2 B Rw' x y'");
  return c;
}

std::string After(const Cube444Simulator& start, const std::string& moves) {
  Cube444Simulator c(start);
  c.Apply(moves);
  return c.Stickers();
}

TEST(Cube444SimulatorTest, TurnIdentities) {
  const Cube444Simulator start = Labelled();
  for (const std::string face :
       {"U", "R", "F", "D", "L", "B", "Uw", "Rw", "Fw", "Dw", "Lw", "Bw", "x", "y", "z"}) {
    SCOPED_TRACE(face);
    const std::string once = After(start, face);
    EXPECT_NE(once, start.Stickers());
    EXPECT_EQ(After(start, face + " " + face + " " + face + " " + face), start.Stickers());
    EXPECT_EQ(After(start, face + " " + face + "'"), start.Stickers());
    EXPECT_EQ(After(start, face + "2"), After(start, face + " " + face));
    EXPECT_EQ(After(start, face + "'"), After(start, face + " " + face + " " + face));
  }
  const struct {
    const char* rotation;
    const char* layers;
  } kRotations[] = {{"x", "Rw Lw'"}, {"y", "Uw Dw'"}, {"z", "Fw Bw'"}};
  for (const auto& r : kRotations) {
    EXPECT_EQ(After(start, r.rotation), After(start, r.layers)) << r.rotation;
  }
}

TEST(Cube444SimulatorTest, TurnsMoveTheRightStickers) {
  // U moves the top row of each side face to the face on its left (F to L)
  // and keeps the rest of the side faces.
  Cube444Simulator c;
  c.Apply("U");
  const std::string& s = c.Stickers();
  EXPECT_EQ(s.substr(0, 16), std::string(16, 'U'));
  EXPECT_EQ(s.substr(32, 4), "RRRR");  // F's top row came from R
  EXPECT_EQ(s.substr(64, 4), "FFFF");  // L's came from F
  EXPECT_EQ(s.substr(36, 12), std::string(12, 'F'));
  c.Apply("Uw' U");  // net: U on the top layer, U' on the second
  EXPECT_EQ(c.Stickers().substr(32, 8), "RRRRLLLL");
  EXPECT_FALSE(c.IsSolved());
  EXPECT_TRUE(Cube444Simulator().IsSolved());
  EXPECT_THROW(c.Apply("Q"), std::invalid_argument);
  EXPECT_THROW(c.Apply("2"), std::invalid_argument);
}

TEST(Cube444SimulatorTest, TwentyFourOrientations) {
  const auto all = Labelled().Orientations();
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 24u);
  for (const std::string& o : Cube444Simulator().Orientations()) {
    EXPECT_TRUE(Cube444Simulator(o).IsSolved());
  }
}

}  // namespace
