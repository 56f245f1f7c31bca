#include "scramble/solvers/skewb_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "testing/scripted_random.h"
#include "testing/tokens.h"

namespace {

using Skarn::Solvers::SkewbSolver;
using State = SkewbSolver::SkewbSolverState;
using testkit::ScriptedRandom;
using testkit::Tokens;

// ---- The test's own Skewb: six centres, the place index of the four free
// corners, four fixed and four free corner twists, moved by index
// arithmetic. ----

struct Skewb {
  std::array<int, 6> centre{0, 1, 2, 3, 4, 5};
  int cornerPlace = 0;
  std::array<int, 4> fixedTwist{};
  std::array<int, 4> freeTwist{};
  bool operator==(const Skewb&) const = default;
};

// Where the free corners' place index goes under each move.
constexpr int kCornerPlaceAfter[12][4] = {
    {6, 5, 10, 1}, {9, 7, 4, 2},  {3, 11, 8, 0}, {10, 1, 6, 5}, {0, 8, 11, 3}, {7, 9, 2, 4},
    {4, 2, 9, 7},  {11, 3, 0, 8}, {1, 10, 5, 6}, {8, 0, 3, 11}, {2, 4, 7, 9},  {5, 6, 1, 10}};

// One turn about axis 0..3.
void Turn(Skewb& s, int axis) {
  // a takes b's value, b takes c's, c takes a's.
  const auto rotate = [](std::array<int, 4>& v, int a, int b, int c, int add) {
    const int old = v[a];
    v[a] = (v[b] + add) % 3, v[b] = (v[c] + add) % 3, v[c] = (old + add) % 3;
  };
  static constexpr int kCentres[4][3] = {{0, 1, 3}, {0, 4, 2}, {1, 2, 5}, {3, 5, 4}};
  static constexpr int kFree[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  const auto [a, b, c] = kCentres[axis];
  const int old = s.centre[a];
  s.centre[a] = s.centre[b], s.centre[b] = s.centre[c], s.centre[c] = old;
  s.cornerPlace = kCornerPlaceAfter[s.cornerPlace][axis];
  s.fixedTwist[axis] = (s.fixedTwist[axis] + 1) % 3;
  rotate(s.freeTwist, kFree[axis][0], kFree[axis][1], kFree[axis][2], 2);
}

// Reads a solver text back: names L R B U for axes 0..3, renamed after
// each B as the writer does, "'" for a turn applied twice.
std::vector<int> ReadMoves(const std::string& text) {
  std::array<std::string, 4> names{"L", "R", "B", "U"};
  std::vector<int> moves;
  for (const std::string& token : Tokens(text)) {
    const bool twice = token.size() == 2 && token[1] == '\'';
    const std::string base = token.substr(0, 1);
    int axis;
    if (base == "B") {
      axis = 2;
      for (int r = twice ? 2 : 1; r > 0; --r) {
        const std::string old = names[0];
        names[0] = names[1], names[1] = names[3], names[3] = old;
      }
    } else {
      axis = static_cast<int>(std::find(names.begin(), names.end(), base) - names.begin());
    }
    EXPECT_LT(axis, 4) << text;
    moves.push_back(2 * std::min(axis, 3) + (twice ? 1 : 0));
  }
  return moves;
}

Skewb Apply(Skewb s, const std::vector<int>& moves) {
  for (int v : moves) {
    for (int i = 0; i <= v % 2; ++i) Turn(s, v / 2);
  }
  return s;
}

// The 720 centre orders in lexicographic order and their ranks; the solver's
// centre coordinate is half the rank (the last two centres follow from the
// parity).
struct CentreOrders {
  std::vector<std::array<int, 6>> byRank;
  std::vector<int> rankOfCode = std::vector<int>(46656, -1);  // base-6 code -> rank

  CentreOrders() {
    std::array<int, 6> p{0, 1, 2, 3, 4, 5};
    do {
      rankOfCode[Code(p)] = static_cast<int>(byRank.size());
      byRank.push_back(p);
    } while (std::next_permutation(p.begin(), p.end()));
  }
  static std::size_t Code(const std::array<int, 6>& p) {
    std::size_t code = 0;
    for (int c : p) code = code * 6 + static_cast<std::size_t>(c);
    return code;
  }
  int Rank(const std::array<int, 6>& p) const { return rankOfCode[Code(p)]; }
  static bool IsEven(const std::array<int, 6>& p) {
    int inversions = 0;
    for (int i = 0; i < 6; ++i) {
      for (int j = i + 1; j < 6; ++j) inversions += p[i] > p[j] ? 1 : 0;
    }
    return inversions % 2 == 0;
  }
};

const CentreOrders& Orders() {
  static const CentreOrders orders;
  return orders;
}

State StateOf(const Skewb& s) {
  int twist = 0;
  for (int i = 2; i >= 0; --i) twist = twist * 3 + s.freeTwist[static_cast<std::size_t>(i)];
  for (int i = 3; i >= 0; --i) twist = twist * 3 + s.fixedTwist[static_cast<std::size_t>(i)];
  return {Orders().Rank(s.centre) / 2 * 12 + s.cornerPlace, twist};
}

Skewb ModelOf(const State& state) {
  Skewb s;
  const int rank = state.Perm / 12 * 2;
  s.centre = Orders().byRank[static_cast<std::size_t>(rank)];
  if (!CentreOrders::IsEven(s.centre))
    s.centre = Orders().byRank[static_cast<std::size_t>(rank + 1)];
  s.cornerPlace = state.Perm % 12;
  int twist = state.Twst;
  for (int& t : s.fixedTwist) t = twist % 3, twist /= 3;
  for (int i = 0; i < 3; ++i) s.freeTwist[static_cast<std::size_t>(i)] = twist % 3, twist /= 3;
  s.freeTwist[3] = (6 - s.freeTwist[0] - s.freeTwist[1] - s.freeTwist[2]) % 3;
  return s;
}

// Dense index: centre rank, corner place, fixed twists, three free twists
// (the fourth follows from them).
std::size_t Index(const Skewb& s) {
  std::size_t twist = 0;
  for (int t : s.fixedTwist) twist = twist * 3 + static_cast<std::size_t>(t);
  for (int i = 0; i < 3; ++i) twist = twist * 3 + static_cast<std::size_t>(s.freeTwist[i]);
  return (static_cast<std::size_t>(Orders().Rank(s.centre)) * 12 +
          static_cast<std::size_t>(s.cornerPlace)) *
             2187 +
         twist;
}

struct Distances {
  std::vector<std::int8_t> distance = std::vector<std::int8_t>(720u * 12u * 2187u, -1);
  int reached = 0;

  Distances() {
    std::vector<Skewb> frontier{Skewb{}};
    distance[Index(frontier[0])] = 0;
    for (int depth = 1; depth <= 11 && !frontier.empty(); ++depth) {
      reached += static_cast<int>(frontier.size());
      std::vector<Skewb> next;
      for (const Skewb& s : frontier) {
        for (int axis = 0; axis < 4; ++axis) {
          Skewb t = s;
          for (int times = 0; times < 2; ++times) {
            Turn(t, axis);
            std::int8_t& d = distance[Index(t)];
            if (d < 0) {
              d = static_cast<std::int8_t>(depth);
              next.push_back(t);
            }
          }
        }
      }
      frontier.swap(next);
    }
    reached += static_cast<int>(frontier.size());
  }
  int Of(const State& s) const { return distance[Index(ModelOf(s))]; }
};

const Distances& ModelDistances() {
  static const Distances d;
  return d;
}

// ---- state space and tables ----

TEST(SkewbModelTest, ReachedPairsAreTheSolvableOnes) {
  const Distances& d = ModelDistances();
  EXPECT_EQ(d.reached, 3149280);
  int solvable = 0;
  for (int p = 0; p < SkewbSolver::NPerm; ++p) {
    for (int w = 0; w < SkewbSolver::NTwst; ++w) {
      const State s{p, w};
      const Skewb model = ModelOf(s);
      const State back = StateOf(model);
      ASSERT_TRUE(back.Perm == p && back.Twst == w) << p << " " << w;
      ASSERT_EQ(d.distance[Index(model)] >= 0, s.IsSolvable()) << p << " " << w;
      solvable += s.IsSolvable() ? 1 : 0;
    }
  }
  EXPECT_EQ(solvable, 3149280);
}

TEST(SkewbSolverTest, MoveTablesMatchTheModel) {
  const auto& t = SkewbSolver::GetTables();
  for (int m = 0; m < SkewbSolver::NMoves; ++m) {
    const auto move = static_cast<std::size_t>(m);
    const auto turn = [m](const State& s) {
      Skewb model = ModelOf(s);
      Turn(model, m);
      return StateOf(model);
    };
    for (int p = 0; p < SkewbSolver::NPerm; ++p) {
      ASSERT_EQ(t.Permmv[static_cast<std::size_t>(p)][move], turn({p, 0}).Perm) << p << " " << m;
      const int back = t.Permmv[t.Permmv[static_cast<std::size_t>(p)][move]][move];
      ASSERT_EQ(t.Permmv[static_cast<std::size_t>(back)][move], p);
    }
    for (int w = 0; w < SkewbSolver::NTwst; ++w) {
      ASSERT_EQ(t.Twstmv[static_cast<std::size_t>(w)][move], turn({0, w}).Twst) << w << " " << m;
      const int back = t.Twstmv[t.Twstmv[static_cast<std::size_t>(w)][move]][move];
      ASSERT_EQ(t.Twstmv[static_cast<std::size_t>(back)][move], w);
    }
  }
}

TEST(SkewbSolverTest, PruningTablesAreFull) {
  const auto& t = SkewbSolver::GetTables();
  EXPECT_EQ(*std::min_element(t.Permprun.begin(), t.Permprun.end()), 0);
  EXPECT_EQ(*std::max_element(t.Permprun.begin(), t.Permprun.end()), 6);
  EXPECT_EQ(*std::min_element(t.Twstprun.begin(), t.Twstprun.end()), 0);
  EXPECT_EQ(*std::max_element(t.Twstprun.begin(), t.Twstprun.end()), 6);
}

// ---- answers ----

TEST(SkewbSolverTest, ExactSolutionsSolveInTheModel) {
  SkewbSolver solver;
  base::RandomSource states(28);
  base::RandomSource random(29);
  for (int i = 0; i < 1000; ++i) {
    const State s = solver.RandomState(states);
    const int d = ModelDistances().Of(s);
    ASSERT_GE(d, 0);
    const std::optional<std::string> text = solver.SolveIn(s, d, random);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(static_cast<int>(Tokens(*text).size()), d) << *text;
    ASSERT_EQ(Apply(ModelOf(s), ReadMoves(*text)), Skewb{}) << *text;
    EXPECT_EQ(solver.SolveIn(s, d - 1, random), std::nullopt);

    const std::optional<std::string> eleven = solver.GenerateExactly(s, 11, random);
    ASSERT_TRUE(eleven.has_value());
    ASSERT_EQ(Tokens(*eleven).size(), 11u) << *eleven;
    ASSERT_EQ(Apply(ModelOf(s), ReadMoves(*eleven)), Skewb{}) << *eleven;
  }
}

TEST(SkewbSolverTest, SolvedAndTexts) {
  SkewbSolver solver;
  base::RandomSource random(30);
  EXPECT_TRUE(State{}.IsSolvable());
  EXPECT_EQ(solver.SolveIn({}, 0, random), "");
  EXPECT_EQ(solver.SolveIn({}, 1, random), std::nullopt);
  EXPECT_EQ(solver.SolveIn({}, -1, random), std::nullopt);
  EXPECT_EQ(SkewbSolver::GetSolution(std::vector<int>{4, 0}), "B R");
  EXPECT_EQ(SkewbSolver::GetSolution(std::vector<int>{5, 0, 1, 6, 7}), "B' U U' R R'");
  EXPECT_EQ(SkewbSolver::GetSolution(std::vector<int>{}), "");
}

TEST(SkewbSolverTest, RandomStateRedrawsTwistsUntilSolvable) {
  SkewbSolver solver;
  // Place 1 needs a fixed twist sum of 1: twists 0 and 2 are redrawn.
  ScriptedRandom random({1, 0, 2, 1});
  const State s = solver.RandomState(random);
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{4320, 2187, 2187, 2187}));
  EXPECT_EQ(s.Perm, 1);
  EXPECT_EQ(s.Twst, 1);
}

TEST(SkewbSolverTest, SearchDrawsPerNodePassingPruning) {
  SkewbSolver solver;
  // One turn of axis 0 from solved: the root draws once, its leaves not.
  Skewb model;
  Turn(model, 0);
  ScriptedRandom random({});
  EXPECT_EQ(solver.SolveIn(StateOf(model), 1, random), "L'");
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{4}));
}

}  // namespace
