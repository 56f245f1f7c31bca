// Square-1 answers, applied to the test's own puzzle model.

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/random.h"
#include "scramble/solvers/square1/square1.h"
#include "scramble/solvers/square1/square1_test_support.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Solvers::Square1 {
namespace {

using square1_test::Puzzle;
using square1_test::Step;

Puzzle Model(const FullCube& c) { return square1_test::FromWords(c.Ul, c.Ur, c.Dl, c.Dr, c.Ml); }

TEST(Square1SearchTest, AnswersAreScramblesOfTheState) {
  base::RandomSource random(2024);
  Search search;
  for (int i = 0; i < 100; ++i) {
    const FullCube c = FullCube::RandomCube(random);
    const std::optional<std::string> text = search.Solution(c);
    ASSERT_TRUE(text.has_value()) << i;
    const auto steps = square1_test::Parse(*text);
    ASSERT_TRUE(steps.has_value()) << *text;
    int moves = 0;
    for (const Step& step : *steps) {
      if (step.twist) {
        ++moves;
        continue;
      }
      EXPECT_TRUE(step.top != 0 || step.bottom != 0) << *text;
      for (const int v : {step.top, step.bottom}) {
        EXPECT_GE(v, -5) << *text;
        EXPECT_LE(v, 6) << *text;
        moves += v != 0;
      }
    }
    EXPECT_LE(moves, 30) << *text;
    // From solved the text makes the state exactly (every twist possible
    // where it falls), so its inverse solves the state.
    Puzzle made;
    ASSERT_TRUE(square1_test::Follow(made, *steps)) << *text;
    ASSERT_EQ(made, Model(c)) << *text;
    Puzzle undone = Model(c);
    ASSERT_TRUE(square1_test::Follow(undone, square1_test::Inverse(*steps))) << *text;
    EXPECT_EQ(undone, Puzzle()) << *text;
  }
}

TEST(Square1SearchTest, ShortCases) {
  struct Case {
    std::vector<int> moves;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{0}, " / "},
      {{3, -9}, "(3,-3)"},
  };
  Search search;
  for (const Case& k : cases) {
    FullCube c;
    for (const int m : k.moves) c.DoMove(m);
    EXPECT_EQ(search.Solution(c), k.text);
  }
}

TEST(Square1SearchTest, SolutionOptOfSolved) {
  Search search;
  for (const int maxl : {0, 1, 6, Search::MAX_MOVES})
    EXPECT_EQ(search.SolutionOpt(FullCube(), maxl), "");
  EXPECT_EQ(search.SolutionOpt(FullCube(), -1), std::nullopt);
  EXPECT_THROW(search.SolutionOpt(FullCube(), Search::MAX_MOVES + 1), std::out_of_range);
}

// Positions no Square-1 can hold get no answer, before any search.
TEST(Square1SearchTest, ImpossiblePositionsGetNone) {
  struct Case {
    const char* name;
    FullCube cube;
  };
  std::vector<Case> cases;
  auto add = [&](const char* name, auto change) {
    FullCube c;
    change(c);
    cases.push_back({name, c});
  };
  add("corners across the twist lines", [](FullCube& c) { c.DoMove(2); });
  add("an edge in two slots", [](FullCube& c) { c.SetPiece(0, 2); });
  add("corner halves apart", [](FullCube& c) {
    c.SetPiece(2, 2);
    c.SetPiece(3, 1);
  });
  add("a corner across half-layers", [](FullCube& c) {
    c.Ul = 0x011243;  // corner 3 in slots 5 and 6
    c.Ur = 0x355677;
  });
  add("a corner in three slots", [](FullCube& c) { c.SetPiece(3, 1); });
  add("middle layer 2", [](FullCube& c) { c.Ml = 2; });
  add("middle layer -1", [](FullCube& c) { c.Ml = -1; });
  Search search;
  for (const Case& k : cases) {
    EXPECT_EQ(search.Solution(k.cube), std::nullopt) << k.name;
    EXPECT_EQ(search.SolutionOpt(k.cube, 20), std::nullopt) << k.name;
  }
  // The search is still sound afterwards.
  EXPECT_EQ(search.Solution(FullCube()), "");
}

}  // namespace
}  // namespace Skarn::Solvers::Square1
