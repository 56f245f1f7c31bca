// Vocabulary, move texts, the piece cubes and the drawing of a FullCube on
// the independent sticker model.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/solvers/cube444/cube444_test_support.h"
#include "scramble/solvers/cube444/full_cube.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/search.h"
#include "scramble/solvers/cube444/util.h"
#include "testing/cube444_simulator.h"
#include "testing/cube_simulator.h"
#include "testing/scripted_random.h"

namespace {

using namespace Skarn::Solvers::Cube444;
using cube444_test::Render;
using cube444_test::Trimmed;
using testkit::ScriptedRandom;

std::vector<int> RandomList(base::RandomSource& random, int n) {
  std::vector<int> moves;
  for (int i = 0; i < n; ++i) moves.push_back(static_cast<int>(random.Next(36)));
  return moves;
}

TEST(Cube444MovesTest, FollowingRulesAndSkips) {
  for (int m = 0; m < 36; ++m) EXPECT_FALSE(Moves::Ckmv[36][m]) << m;
  EXPECT_TRUE(Moves::Ckmv[9][0]);   // U after D
  EXPECT_FALSE(Moves::Ckmv[0][9]);  // D after U
  EXPECT_TRUE(Moves::Ckmv[18][9]);  // D after Uw: same axis, lower number
  EXPECT_FALSE(Moves::Ckmv[0][27]);
  EXPECT_EQ(Moves::skipAxis[0], 2);
  EXPECT_EQ(Moves::skipAxis[35], 36);
  // Phase-2 index 18 (Uw2) stands alone in its face group; 19..21 are Rw.
  EXPECT_EQ(Moves::SkipAxis2[18], 18);
  EXPECT_EQ(Moves::SkipAxis2[19], 21);
  EXPECT_EQ(Moves::SkipAxis3[14], 14);
  for (int i = 0; i < 29; ++i) {
    EXPECT_EQ(Moves::std2move[Moves::Move2std[i]], i);
    for (int j = 0; j < 28; ++j) {
      EXPECT_EQ(Moves::Ckmv2[i][j], Moves::Ckmv[Moves::Move2std[i]][Moves::Move2std[j]]);
    }
  }
  for (int i = 0; i < 21; ++i) EXPECT_EQ(Moves::std3move[Moves::Move3std[i]], i);
}

TEST(Cube444MovesTest, Tomove) {
  const struct {
    const char* text;
    std::vector<int> moves;
  } cases[] = {
      {"R2 u'", {4, 20}},   {"", {}},     {"Uw2", {19}}, {"Rw' F", {23, 6}},  {"U2 R' ", {1, 5}},
      {"Uw Dw'", {18, 29}}, {"x R", {3}}, {"U'2", {2}},  {"Bw2 b", {34, 33}},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::Tomove(c.text), c.moves) << c.text;
  for (int m = 0; m < 36; ++m) {
    EXPECT_EQ(Util::Tomove(Moves::Move2str[m]), std::vector<int>{m}) << Moves::Move2str[m];
    EXPECT_EQ(Moves::Move2str[m].size(), 3u);
  }
}

TEST(Cube444UtilTest, SwapKeysAndParity) {
  const std::vector<int> start = {10, 11, 12, 13, 14};
  const struct {
    int key;
    std::vector<int> want;
  } cases[] = {{0, {13, 10, 11, 12, 14}}, {1, {12, 13, 10, 11, 14}}, {2, {11, 12, 13, 10, 14}}};
  for (const auto& c : cases) {
    std::vector<int> a = start;
    Util::Swap(std::span<int>(a), 0, 1, 2, 3, c.key);
    EXPECT_EQ(a, c.want) << c.key;
  }
  EXPECT_EQ(Util::Parity(std::span<const int>(std::vector<int>{0, 1, 2})), 0);
  EXPECT_EQ(Util::Parity(std::span<const int>(std::vector<int>{1, 0, 2})), 1);
  EXPECT_EQ(Util::Parity(std::span<const int>(std::vector<int>{1, 2, 0})), 0);
  EXPECT_EQ(Util::Cnk[24][8], 735471);
  EXPECT_EQ(Util::Cnk[3][5], 0);
  EXPECT_EQ(Util::fact[12], 479001600);
}

// ---- the drawing, proved against the model ----

TEST(Cube444RenderTest, SolvedAndEveryMoveOnRandomCubes) {
  EXPECT_EQ(Render(FullCube()), testkit::Cube444Solved());
  base::RandomSource random(444);
  for (int n = 0; n < 100; ++n) {
    const FullCube cube(random);
    const std::string before = Render(cube);
    for (int m = 0; m < 36; ++m) {
      FullCube moved = cube;
      moved.DoMove(m);
      testkit::Cube444Simulator model(before);
      model.Apply(Trimmed(Moves::Move2str[m]));
      ASSERT_EQ(Render(moved), model.Stickers()) << "cube " << n << ", " << Moves::Move2str[m];
    }
  }
}

TEST(Cube444RenderTest, OuterTurnsMatchTheThreeByThreeModel) {
  base::RandomSource random(333);
  for (int n = 0; n < 200; ++n) {
    std::vector<int> moves;
    std::string text;
    for (int i = 0; i < 25; ++i) {
      const int m = static_cast<int>(random.Next(18));
      moves.push_back(m);
      text += Trimmed(Moves::Move2str[m]) + " ";
    }
    FullCube cube(moves);
    EXPECT_EQ(cube.To333Facelet(), testkit::ApplyMoves(text)) << text;
  }
}

// ---- FullCube ----

TEST(Cube444FullCubeTest, BufferedMovesEqualDoMove) {
  base::RandomSource random(7);
  for (int n = 0; n < 1000; ++n) {
    const std::vector<int> moves = RandomList(random, static_cast<int>(random.Next(60)));
    const FullCube direct(moves);
    FullCube buffered;
    // Read parts between moves, so every part catches up from a different
    // point of the list.
    const int order = n % 4;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      buffered.Move(moves[i]);
      if (order == 1 && i % 3 == 0) buffered.GetEdge();
      if (order == 2 && i % 5 == 1) buffered.GetCorner();
      if (order == 3 && i % 2 == 0) buffered.GetCenter();
    }
    FullCube d = direct;
    ASSERT_EQ(buffered.GetCorner(), d.GetCorner()) << n;
    ASSERT_EQ(buffered.GetEdge(), d.GetEdge()) << n;
    ASSERT_EQ(buffered.GetCenter(), d.GetCenter()) << n;
    EXPECT_EQ(buffered.MoveCount(), static_cast<int>(moves.size()));
  }
}

TEST(Cube444FullCubeTest, RandomDrawOrder) {
  ScriptedRandom random({});
  const FullCube cube(random);
  std::vector<std::uint32_t> want;
  for (int part = 0; part < 2; ++part) {
    for (std::uint32_t n = 24; n >= 2; --n) want.push_back(n);
  }
  want.push_back(40320);
  want.push_back(2187);
  EXPECT_EQ(random.bounds, want);
  EXPECT_EQ(Render(cube), testkit::Cube444Solved());  // all draws 0
}

TEST(Cube444FullCubeTest, RandomDrawsExchange) {
  // Edge draw k exchanges positions i and i + k (nothing for 0); a centre
  // draw exchanges only differing colours.
  ScriptedRandom random({1, 0, 21});
  const EdgeCube edges(random);
  EXPECT_EQ(edges.Ep[0], 1);
  EXPECT_EQ(edges.Ep[1], 0);
  EXPECT_EQ(edges.Ep[2], 23);
  EXPECT_EQ(edges.Ep[23], 2);
  ScriptedRandom centres({3, 20});
  const CenterCube c(centres);
  EXPECT_EQ(c.Ct[0], 0);  // position 3 holds the same colour: no exchange
  EXPECT_EQ(c.Ct[1], 5);  // 1 + 20 = position 21, an L centre
  EXPECT_EQ(c.Ct[21], 0);
}

TEST(Cube444FullCubeTest, RandomMovesFollowCkmv) {
  ScriptedRandom scripted = ScriptedRandom::Cycling({0, 1, 2, 9, 0, 18});
  const std::vector<int> moves = Search::RandomMoves(scripted);
  ASSERT_EQ(moves.size(), 40u);
  // 1 and 2 repeat U's face group, 0 after D is forbidden.
  EXPECT_EQ(std::vector<int>(moves.begin(), moves.begin() + 3), (std::vector<int>{0, 9, 18}));
  for (const auto b : scripted.bounds) EXPECT_EQ(b, 27u);
  base::RandomSource random(5);
  for (int n = 0; n < 50; ++n) {
    int previous = Moves::eom;
    for (const int m : Search::RandomMoves(random)) {
      ASSERT_LT(m, 27);
      ASSERT_FALSE(Moves::Ckmv[previous][m]);
      previous = m;
    }
  }
}

TEST(Cube444FullCubeTest, MoveListCapacity) {
  FullCube cube;
  for (int i = 0; i < FullCube::kMaxMoves; ++i) cube.Move(i % 36);
  EXPECT_THROW(cube.Move(0), std::length_error);
  EXPECT_EQ(cube.MoveCount(), 162);
}

TEST(Cube444FullCubeTest, CheckEdge) {
  EXPECT_TRUE(EdgeCube().CheckEdge());
  EXPECT_TRUE(EdgeCube(std::vector<int>{19, 22, 25, 4}).CheckEdge());  // half turns keep pairs
  EXPECT_FALSE(EdgeCube(std::vector<int>{18}).CheckEdge());            // Uw splits pairs
  EdgeCube swapped;
  std::swap(swapped.Ep[0], swapped.Ep[12]);  // a lone piece above 11 among the first twelve
  EXPECT_FALSE(swapped.CheckEdge());
}

}  // namespace
