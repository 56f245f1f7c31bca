// The Square-1 position, shape and permutation tables, checked against the
// test's own puzzle model.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>

#include "base/random.h"
#include "scramble/solvers/square1/square1.h"
#include "scramble/solvers/square1/square1_test_support.h"
#include "scramble/utils/assertion.h"
#include "testing/scripted_random.h"

namespace Skarn::Solvers::Square1 {
namespace {

using square1_test::Puzzle;
using testkit::ScriptedRandom;

Puzzle Model(const FullCube& c) { return square1_test::FromWords(c.Ul, c.Ur, c.Dl, c.Dr, c.Ml); }

// Applies move m of FullCube::DoMove's numbering to the model.
void Apply(Puzzle& p, int m) {
  if (m == 0) {
    p.Twist();
  } else if (m > 0) {
    p.Top(m);
  } else {
    p.Bottom(-m);
  }
}

TEST(Square1FullCubeTest, SolvedAndSlots) {
  FullCube c;
  EXPECT_EQ(Model(c), Puzzle());
  for (int slot = 0; slot < 24; ++slot) EXPECT_EQ(c.PieceAt(slot), Puzzle().slots[slot]);
  c.SetPiece(0, 0x12);  // only the low four bits
  EXPECT_EQ(c.PieceAt(0), 2);
  EXPECT_EQ(c.Ul, 0x211233);
  c.SetPiece(24, 1);
  EXPECT_EQ(c.Ml, 1);
  EXPECT_THROW(c.PieceAt(24), std::out_of_range);
  EXPECT_THROW(c.PieceAt(-1), std::out_of_range);
  EXPECT_THROW(c.SetPiece(-1, 0), std::out_of_range);
}

TEST(Square1FullCubeTest, CompareToOrdersWordByWord) {
  const FullCube solved;
  for (int FullCube::*field :
       {&FullCube::Ul, &FullCube::Ur, &FullCube::Dl, &FullCube::Dr, &FullCube::Ml}) {
    FullCube c;
    c.*field -= 3;
    EXPECT_EQ(c.CompareTo(solved), -3);
    EXPECT_EQ(solved.CompareTo(c), 3);
  }
  FullCube c;
  c.Ur += 2;
  c.Dr -= 100;  // a later word never decides
  EXPECT_EQ(c.CompareTo(solved), 2);
  FullCube far;
  far.Ul = INT_MIN;
  EXPECT_EQ(far.CompareTo(solved), INT_MIN);
  EXPECT_EQ(solved.CompareTo(far), INT_MAX);
  FullCube copy;
  copy.Copy(c);
  EXPECT_EQ(copy.CompareTo(c), 0);
}

TEST(Square1FullCubeTest, FollowsTheModelOnRandomLegalSequences) {
  base::RandomSource random(11);
  for (int run = 0; run < 200; ++run) {
    FullCube c = FullCube::RandomCube(random);
    Puzzle p = Model(c);
    for (int step = 0; step < 40; ++step) {
      const int m = static_cast<int>(random.Next(23)) - 11;
      if (m == 0 && !p.CanTwist()) continue;
      c.DoMove(m);
      Apply(p, m);
      ASSERT_EQ(Model(c), p) << "run " << run << " step " << step << " move " << m;
    }
  }
}

TEST(Square1FullCubeTest, MovesAndTheirInversesRestore) {
  base::RandomSource random(5);
  const FullCube start = FullCube::RandomCube(random);
  for (int m = 1; m <= 11; ++m) {
    for (const int sign : {1, -1}) {
      FullCube c = start;
      c.DoMove(sign * m);
      EXPECT_NE(c.CompareTo(start), 0) << sign * m;
      c.DoMove(sign * (12 - m));
      EXPECT_EQ(c.CompareTo(start), 0) << sign * m;
    }
  }
  FullCube c = start;
  c.DoMove(0);
  EXPECT_EQ(Model(c).middle, 1 - start.Ml);
  c.DoMove(0);
  EXPECT_EQ(c.CompareTo(start), 0);
  c.DoMove(12);  // a full turn of either ring changes nothing
  c.DoMove(-24);
  EXPECT_EQ(c.CompareTo(start), 0);
}

FullCube Words(int ul, int ur, int dl, int dr, int ml) {
  FullCube c;
  c.Ul = ul;
  c.Ur = ur;
  c.Dl = dl;
  c.Dr = dr;
  c.Ml = ml;
  return c;
}

// Draw i of a kind takes entry i of the pieces left, lowest nibble of the
// lists 0x13579BDF and 0x02468ACE first.
TEST(Square1FullCubeTest, RandomCubeDrawOrder) {
  const int solvedShape = 0x6DBDB6;
  const auto at = std::lower_bound(Shape::ShapeIdx.begin(), Shape::ShapeIdx.end(), solvedShape);
  ASSERT_EQ(*at, solvedShape);
  const auto solvedPosition = static_cast<std::uint32_t>(at - Shape::ShapeIdx.begin());
  struct Case {
    std::vector<std::uint32_t> answers;
    std::vector<std::uint32_t> bounds;  // between 3678 and 2
    FullCube expected;
  };
  const std::vector<Case> cases = {
      // The solved shape, read from slot 23: edge, corner, edge, corner, ...
      // so the first piece left of each kind rebuilds the solved puzzle.
      {{solvedPosition}, {8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1}, FullCube()},
      // The smallest shape: corners in slots 8..23, edges in 0..7.
      {{0},
       {8, 7, 6, 5, 4, 3, 2, 1, 8, 7, 6, 5, 4, 3, 2, 1},
       Words(0x02468A, 0xCE1133, 0x557799, 0xBBDDFF, 0)},
      // The largest: edges in slots 16..23, each draw the last piece left.
      {{3677, 7, 6, 5, 4, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1, 0, 1},
       {8, 7, 6, 5, 4, 3, 2, 1, 8, 7, 6, 5, 4, 3, 2, 1},
       Words(0xFFDDBB, 0x997755, 0x3311EC, 0xA86420, 1)},
  };
  for (const Case& k : cases) {
    ScriptedRandom random(k.answers);
    const FullCube c = FullCube::RandomCube(random);
    std::vector<std::uint32_t> expected = {3678};
    expected.insert(expected.end(), k.bounds.begin(), k.bounds.end());
    expected.push_back(2);
    EXPECT_EQ(random.bounds, expected);
    EXPECT_EQ(c.CompareTo(k.expected), 0)
        << std::hex << c.Ul << " " << c.Ur << " " << c.Dl << " " << c.Dr << " " << c.Ml;
  }
}

TEST(Square1FullCubeTest, RandomCubesHoldEveryPieceOnce) {
  base::RandomSource random(21);
  for (int i = 0; i < 1000; ++i) {
    const Puzzle p = Model(FullCube::RandomCube(random));
    std::array<int, 16> count{};
    for (const int piece : p.slots) ++count[static_cast<std::size_t>(piece)];
    for (int piece = 0; piece < 16; ++piece) ASSERT_EQ(count[piece], piece % 2 ? 2 : 1);
    ASSERT_TRUE(p.CanTwist());
  }
}

// ---- shape tables ----

TEST(Square1ShapeTest, ShapeIdxListsEveryShapeAscending) {
  const std::set<int> halves(Shape::Halflayer.begin(), Shape::Halflayer.end());
  EXPECT_TRUE(std::is_sorted(Shape::ShapeIdx.begin(), Shape::ShapeIdx.end()));
  EXPECT_EQ(std::adjacent_find(Shape::ShapeIdx.begin(), Shape::ShapeIdx.end()),
            Shape::ShapeIdx.end());
  for (const int shape : Shape::ShapeIdx) {
    ASSERT_EQ(std::popcount(static_cast<unsigned>(shape)), 16);
    for (int h = 0; h < 4; ++h) ASSERT_TRUE(halves.count((shape >> (6 * h)) & 0x3F));
  }
  EXPECT_EQ(Shape::ShapeIdx.front(), 0x00FFFF);
  EXPECT_EQ(Shape::ShapeIdx.back(), 0xFFFF00);
}

TEST(Square1ShapeTest, PruningTablesReachEveryIndex) {
  const auto& t = Search::GetTables().shape;
  std::set<int> goals;
  for (const int shape : {0x0DB66DB, 0x1DB6DB6, 0x16DB6DB, 0x06DBDB6}) {
    goals.insert(Shape::GetShape2Idx(shape));
  }
  const int solved = FullCube().GetShapeIdx();
  EXPECT_EQ(t.ShapePrun[solved], 0);
  EXPECT_EQ(t.ShapePrunOpt[solved], 0);
  for (int i = 0; i < Shape::N_PRUN; ++i) {
    if (i >= Shape::N_INDEXES) {
      ASSERT_EQ(t.ShapePrun[i], -1);
      ASSERT_EQ(t.ShapePrunOpt[i], -1);
      continue;
    }
    ASSERT_GE(t.ShapePrun[i], 0) << i;
    ASSERT_GE(t.ShapePrunOpt[i], 0) << i;
    EXPECT_EQ(t.ShapePrun[i] == 0, goals.count(i) == 1) << i;
    EXPECT_EQ(t.ShapePrunOpt[i] == 0, i == solved) << i;
  }
}

TEST(Square1ShapeTest, MoveTablesFollowThePuzzle) {
  const auto& t = Search::GetTables().shape;
  base::RandomSource random(8);
  for (int i = 0; i < 500; ++i) {
    const FullCube start = FullCube::RandomCube(random);
    const int idx = start.GetShapeIdx();
    // The slot counts are the smallest turns after which the model's ring
    // can twist again.
    struct Turn {
      int entry;
      int sign;
    };
    for (const Turn turn : {Turn{t.TopMove[idx], 1}, Turn{t.BottomMove[idx], -1}}) {
      const int count = turn.entry & 15;
      Puzzle p = Model(start);
      int first = 0;
      for (int n = 1; n <= 12 && first == 0; ++n) {
        turn.sign > 0 ? p.Top(1) : p.Bottom(1);
        if (turn.sign > 0 ? p.TopCanTwist() : p.BottomCanTwist()) first = n;
      }
      ASSERT_EQ(count, first);
      FullCube c = start;
      c.DoMove(turn.sign * count);
      ASSERT_EQ(c.GetShapeIdx(), turn.entry >> 4);
    }
    FullCube c = start;
    c.DoMove(0);
    ASSERT_EQ(c.GetShapeIdx(), t.TwistMove[idx]);
  }
}

TEST(Square1ShapeTest, ShapeOfAnImpossiblePatternIsAnAssertionFailure) {
  EXPECT_THROW(Shape::GetShape2Idx(0), Utils::AssertionFailure);
  EXPECT_THROW(Shape::GetShape2Idx(0x1000001), Utils::AssertionFailure);
  FullCube c;
  c.DoMove(2);  // corners across both twist lines of the top
  EXPECT_THROW(c.GetShapeIdx(), Utils::AssertionFailure);
  Shape s;
  EXPECT_THROW(s.SetIdx(Shape::N_INDEXES), Utils::AssertionFailure);
  EXPECT_THROW(s.SetIdx(-1), Utils::AssertionFailure);
}

// ---- permutation tables ----

TEST(Square1SquareTest, PruningTableReachesEveryEntry) {
  const auto& prun = Search::GetTables().square.SquarePrun;
  EXPECT_EQ(prun[0], 0);
  for (int i = 1; i < 2 * Square::N_PERM; ++i) ASSERT_GT(prun[i], 0) << i;
}

TEST(Square1SquareTest, Get8CombNumbersTheSeventyChoices) {
  std::set<int> seen;
  for (int mask = 0; mask < 256; ++mask) {
    if (std::popcount(static_cast<unsigned>(mask)) != 4) continue;
    std::array<std::int8_t, 8> arr{};
    int low = 0, high = 4;
    for (int i = 0; i < 8; ++i) arr[i] = static_cast<std::int8_t>((mask >> i) & 1 ? high++ : low++);
    seen.insert(Square::Get8Comb(arr));
  }
  EXPECT_EQ(seen.size(), 70u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 69);
}

}  // namespace
}  // namespace Skarn::Solvers::Square1
