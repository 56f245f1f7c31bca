#include "scramble/entry_points.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>

#include "base/random.h"
#include "scramble/puzzles/cube_test_support.h"
#include "scramble/scramble.h"  // the package's public header builds on its own
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"

namespace Skarn {
namespace {

using Puzzles::testsupport::Tokens;
using testkit::CornerFacelets;
using testkit::CornersSolved;

using SolutionFunction = std::string (*)(std::optional<std::string_view>);

// ---- Rendering a 2x2x2 (faces U R F D L B, four stickers each, read
// top-left, top-right, bottom-left, bottom-right) in the four layouts ----

enum class Turn { None, Clockwise, CounterClockwise, Half };

// The block that, turned as given, shows the face's stickers.
std::string Block(std::string_view face, Turn turn) {
  const char a = face[0], b = face[1], c = face[2], d = face[3];
  switch (turn) {
    case Turn::None:
      return {a, b, c, d};
    case Turn::Clockwise:
      return {b, d, a, c};
    case Turn::CounterClockwise:
      return {c, a, d, b};
    default:
      return {d, c, b, a};
  }
}

// The blocks stand in the order in which `solve` reads them, and each turn has to agree with that
// function's sticker map.
struct Layout {
  const char* name;
  SolutionFunction solve;
  std::array<std::pair<char, Turn>, 6> blocks;
};

const std::array<Layout, 4> kLayouts{{
    {"ByWhite",
     GetCubeSulotionBy222ByWhite,
     {{{'U', Turn::None},
       {'R', Turn::None},
       {'F', Turn::None},
       {'D', Turn::None},
       {'L', Turn::None},
       {'B', Turn::None}}}},
    {"NewByWhite",
     NewGetCubeSulotionBy222ByWhite,
     {{{'U', Turn::Clockwise},
       {'F', Turn::None},
       {'L', Turn::None},
       {'D', Turn::CounterClockwise},
       {'B', Turn::None},
       {'R', Turn::None}}}},
    {"ByYellow",
     GetCubeSulotionBy222ByYellow,
     {{{'D', Turn::Half},
       {'L', Turn::Half},
       {'F', Turn::Half},
       {'U', Turn::Half},
       {'R', Turn::Half},
       {'B', Turn::Half}}}},
    {"NewByYellow",
     NewGetCubeSulotionBy222ByYellow,
     {{{'D', Turn::Clockwise},
       {'B', Turn::Half},
       {'L', Turn::Half},
       {'U', Turn::CounterClockwise},
       {'F', Turn::Half},
       {'R', Turn::Half}}}},
}};

std::string Render(const Layout& layout, std::string_view corners) {
  const std::string_view faceOrder = "URFDLB";
  std::string text;
  for (const auto& [face, turn] : layout.blocks)
    text += Block(corners.substr(4 * faceOrder.find(face), 4), turn);
  return text;
}

// The facelets after `moves`, applied to a cube whose corners are `corners`
// (a 2x2x2 in facelet order).
std::string TurnCorners(std::string_view corners, std::string_view moves) {
  std::string facelets(testkit::kSolvedFacelets);
  for (int face = 0; face < 6; ++face) {
    for (int k = 0; k < 4; ++k)
      facelets[9 * face + std::array{0, 2, 6, 8}[k]] = corners[4 * face + k];
  }
  testkit::CubeSimulator cube(facelets);
  cube.Apply(moves);
  return cube.Facelets();
}

constexpr std::string_view kSolved = "UUUURRRRFFFFDDDDLLLLBBBB";

TEST(Solutions222, Table) {
  struct Case {
    SolutionFunction solve;
    std::string text;
    std::string answer;
  };
  // The text starting with UFUF is a solved cube after R: the right column of U shows F, that of F
  // shows D, and so on, hence the answer R'. An L turn differs from an R turn only by a turn of
  // the whole cube, so it is undone by R' as well.
  const std::vector<Case> cases{
      {GetCubeSulotionBy222ByWhite, "UUUURRRRFFFFDDDDLLLLBBBB", "Solved"},
      {NewGetCubeSulotionBy222ByWhite, "UUUUFFFFLLLLDDDDBBBBRRRR", "Solved"},
      {GetCubeSulotionBy222ByYellow, "DDDDLLLLFFFFUUUURRRRBBBB", "Solved"},
      {NewGetCubeSulotionBy222ByYellow, "DDDDBBBBLLLLUUUUFFFFRRRR", "Solved"},
      {GetCubeSulotionBy222ByWhite, "UFUFRRRRFDFDDBDBLLLLUBUB", "R'"},
      {NewGetCubeSulotionBy222ByWhite, "FFUUFDFDLLLLDDBBUBUBRRRR", "R'"},
      {NewGetCubeSulotionBy222ByYellow, "RDRDBBBBDLDLLULUFFFFRURU", "F'"},
      // The corner at DBL is the reference, so turns that move it are
      // answered with the opposite face.
      {GetCubeSulotionBy222ByWhite, CornerFacelets(testkit::ApplyMoves("L")), "R'"},
      {GetCubeSulotionBy222ByWhite, CornerFacelets(testkit::ApplyMoves("D")), "U'"},
      {GetCubeSulotionBy222ByWhite, CornerFacelets(testkit::ApplyMoves("B")), "F'"},
      // Unknown letters repeat the previous colour, R at the start.
      {GetCubeSulotionBy222ByWhite, "XXXXRRRRFFFFDDDDLLLLBBBB", "NoSolution"},
      {GetCubeSulotionBy222ByWhite, "UuUURRRRFFFFDDDDLLLLBBBB", "Solved"},
      // Bytes after the 24th are ignored.
      {GetCubeSulotionBy222ByWhite, "UUUURRRRFFFFDDDDLLLLBBBBR", "Solved"},
      {GetCubeSulotionBy222ByWhite, "UFUFRRRRFDFDDBDBLLLLUBUBXYZ", "R'"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.solve(c.text), c.answer) << c.text;
}

// A text of 23 letters is one short of the limit. A missing text and an empty one are separate
// inputs, the first stopped by the test for a value and the second by the test of the size.
TEST(Solutions222, ShortOrMissingTextIsAnArgumentError) {
  for (const Layout& layout : kLayouts) {
    EXPECT_THROW(layout.solve(kSolved.substr(0, 23)), std::invalid_argument) << layout.name;
    EXPECT_THROW(layout.solve(std::nullopt), std::invalid_argument) << layout.name;
    EXPECT_THROW(layout.solve(""), std::invalid_argument) << layout.name;
  }
}

TEST(Solutions222, RoundTripInEveryLayout) {
  base::RandomSource random(401);
  for (int i = 0; i < 2000; ++i) {
    const std::string moves = testkit::RandomMoves(random, 1 + static_cast<int>(random.Next(20)));
    const std::string corners = CornerFacelets(testkit::ApplyMoves(moves));
    SCOPED_TRACE(moves);
    // Taken from the first layout. The other three describe the same cube, so their answers must
    // have the same number of moves, though the texts themselves are not compared.
    std::optional<std::size_t> length;
    for (const Layout& layout : kLayouts) {
      const std::string answer = layout.solve(Render(layout, corners));
      SCOPED_TRACE(testing::Message() << layout.name << ": " << answer);
      // "Solved" is a word and not a move, so it becomes the empty text before it is split or
      // played.
      const std::string moved = answer == "Solved" ? "" : answer;
      ASSERT_TRUE(Puzzles::testsupport::IsMoveText(moved, "URF", 0, 11));
      ASSERT_TRUE(CornersSolved(TurnCorners(corners, moved)));
      if (!length) length = Tokens(moved).size();
      EXPECT_EQ(Tokens(moved).size(), *length);
    }
  }
}

// Indices of the three stickers of corners URF and UFL in facelet order,
// U or D sticker first, then clockwise.
constexpr std::array<int, 3> kUrf{3, 4, 9};
// U's lower left is 2, F's upper left is 4 * 2 + 0 = 8 and L's upper right is 4 * 4 + 1 = 17.
constexpr std::array<int, 3> kUfl{2, 8, 17};

TEST(Solutions222, StickersNoCubeShowsHaveNoSolution) {
  const auto edit = [](const std::function<void(std::string&)>& change) {
    std::string text(kSolved);
    change(text);
    return text;
  };
  const std::vector<std::pair<const char*, std::string>> cases{
      {"24 equal letters", std::string(24, 'U')},
      {"a corner twisted in place", edit([](std::string& t) {
         const char u = t[kUrf[0]];
         t[kUrf[0]] = t[kUrf[2]], t[kUrf[2]] = t[kUrf[1]], t[kUrf[1]] = u;
       })},
      {"two stickers of a corner swapped",
       edit([](std::string& t) { std::swap(t[kUrf[1]], t[kUrf[2]]); })},
      {"a colour five times", edit([](std::string& t) { t[kUrf[1]] = 'L'; })},
      {"a corner without a U or D colour", edit([](std::string& t) { t[kUrf[0]] = 'R'; })},
      {"a repeated colour packing a twist of 3",
       edit([](std::string& t) { t[kUrf[0]] = 'B', t[kUrf[1]] = 'B', t[kUrf[2]] = 'D'; })},
  };
  for (const auto& [what, text] : cases) {
    for (const Layout& layout : kLayouts) {
      EXPECT_EQ(layout.solve(Render(layout, text)), "NoSolution")
          << what << ", " << layout.name << ": " << text;
    }
  }
}

// Two exchanged corners alone would be impossible on a 3x3x3, where the edges would have to change
// too. The 2x2x2 has no edges, so the position is real and must get a solution.
TEST(Solutions222, TwoExchangedCornersAreSolved) {
  std::string text(kSolved);
  // Both index lists start at the U sticker and run clockwise, so swapping them entry by entry
  // moves whole corners without twisting or mirroring them.
  for (int k = 0; k < 3; ++k) std::swap(text[kUrf[k]], text[kUfl[k]]);
  const std::string answer = GetCubeSulotionBy222ByWhite(text);
  EXPECT_TRUE(CornersSolved(TurnCorners(text, answer))) << answer;
}

// Chance repeats are possible but rare: even the 2x2x2 has 5040 * 729 = 3674160 positions.
TEST(Scrambles, QuickSuccessionDiffers) {
  EXPECT_NE(GetWCAFormula3(), GetWCAFormula3());
  EXPECT_NE(GetWCAFormula2(), GetWCAFormula2());
}

// Two sources with the same seed must give the same scramble, so the function may draw randomness
// from nothing but the source it is given.
TEST(Scrambles, InjectedGeneratorsRepeat) {
  base::RandomSource first(7), second(7);
  const std::string scramble = GetWCAFormula2(first);
  EXPECT_EQ(scramble, GetWCAFormula2(second));
  EXPECT_EQ(Tokens(scramble).size(), 11u);
}

}  // namespace
}  // namespace Skarn
