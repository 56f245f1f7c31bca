#include "scramble/solvers/pyraminx_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/utils/assertion.h"
#include "testing/scripted_random.h"
#include "testing/tokens.h"

namespace {

using Skarn::Solvers::PyraminxSolver;
using Skarn::Solvers::PyraminxSolverState;
using testkit::ScriptedRandom;
using testkit::Tokens;

// ---- The test's own Pyraminx: six edges with flips, four axial corners
// and four tips, moved by plain index arithmetic. ----

struct Pyraminx {
  std::array<int, 6> piece{0, 1, 2, 3, 4, 5};
  std::array<int, 6> flip{};
  std::array<int, 4> corner{};
  std::array<int, 4> tip{};
  bool operator==(const Pyraminx&) const = default;
};

// Turns face 0..3 (U L R B) clockwise once: the edge at a goes to b
// flipped, b to c flipped, c to a as it is; the axial corner twists.
void TurnFace(Pyraminx& p, int face) {
  static constexpr int kCycles[4][3] = {{5, 3, 1}, {2, 1, 0}, {0, 3, 4}, {2, 4, 5}};
  const int a = kCycles[face][0], b = kCycles[face][1], c = kCycles[face][2];
  const Pyraminx old = p;
  p.piece[b] = old.piece[a], p.flip[b] = 1 - old.flip[a];
  p.piece[c] = old.piece[b], p.flip[c] = 1 - old.flip[b];
  p.piece[a] = old.piece[c], p.flip[a] = old.flip[c];
  p.corner[face] = (p.corner[face] + 1) % 3;
}

// "U", "U'", ..., "b'": a face turn once or twice, a tip +1 or +2.
void ApplyToken(Pyraminx& p, const std::string& token) {
  static const std::string kFaces = "ULRB";
  static const std::string kTips = "ulrb";
  const int times = token.size() == 2 && token[1] == '\'' ? 2 : 1;
  ASSERT_TRUE(token.size() == 1 || times == 2) << token;
  if (const auto f = kFaces.find(token[0]); f != std::string::npos) {
    for (int i = 0; i < times; ++i) TurnFace(p, static_cast<int>(f));
  } else if (const auto t = kTips.find(token[0]); t != std::string::npos) {
    p.tip[t] = (p.tip[t] + times) % 3;
  } else {
    FAIL() << "unknown token " << token;
  }
}

Pyraminx Apply(Pyraminx p, const std::string& text) {
  for (const std::string& token : Tokens(text)) ApplyToken(p, token);
  return p;
}

// All 720 edge orders in lexicographic order: a coordinate's rank is its
// place in this list.
const std::vector<std::array<int, 6>>& Orders() {
  static const std::vector<std::array<int, 6>> orders = [] {
    std::vector<std::array<int, 6>> all;
    std::array<int, 6> p{0, 1, 2, 3, 4, 5};
    do all.push_back(p);
    while (std::next_permutation(p.begin(), p.end()));
    return all;
  }();
  return orders;
}

int RankOf(const std::array<int, 6>& order) {
  static const std::map<std::array<int, 6>, int> ranks = [] {
    std::map<std::array<int, 6>, int> r;
    for (std::size_t i = 0; i < Orders().size(); ++i) r[Orders()[i]] = static_cast<int>(i);
    return r;
  }();
  return ranks.at(order);
}

bool IsEven(const std::array<int, 6>& order) {
  int inversions = 0;
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) inversions += order[i] > order[j] ? 1 : 0;
  }
  return inversions % 2 == 0;
}

int Base3(const std::array<int, 4>& digits) {
  return ((digits[0] * 3 + digits[1]) * 3 + digits[2]) * 3 + digits[3];
}

std::array<int, 4> FromBase3(int value) {
  return {value / 27, value / 9 % 3, value / 3 % 3, value % 3};
}

int FlipBits(const Pyraminx& p) {
  int bits = 0;
  for (int i = 0; i < 5; ++i) bits = bits * 2 + p.flip[i];
  return bits;
}

Pyraminx ModelOf(const PyraminxSolverState& s) {
  Pyraminx p;
  p.piece = Orders()[static_cast<std::size_t>(s.EdgePerm)];
  int parity = 0;
  for (int i = 0; i < 5; ++i) {
    p.flip[i] = s.EdgeOrient >> (4 - i) & 1;
    parity ^= p.flip[i];
  }
  p.flip[5] = parity;
  p.corner = FromBase3(s.CornerOrient);
  p.tip = FromBase3(s.Tips);
  return p;
}

PyraminxSolverState StateOf(const Pyraminx& p) {
  return {RankOf(p.piece), FlipBits(p), Base3(p.corner), Base3(p.tip)};
}

// Dense index of the tip-free part: edge order (base 6, five digits),
// six flips, corners.
std::size_t Index(const Pyraminx& p) {
  std::size_t order = 0;
  for (int i = 0; i < 5; ++i) order = order * 6 + static_cast<std::size_t>(p.piece[i]);
  std::size_t flips = 0;
  for (int f : p.flip) flips = flips * 2 + static_cast<std::size_t>(f);
  return (order * 64 + flips) * 81 + static_cast<std::size_t>(Base3(p.corner));
}

constexpr std::size_t kIndexes = 7776u * 64u * 81u;

// Breadth-first distances of the model from solved over the 8 moves.
struct Distances {
  std::vector<std::int8_t> distance = std::vector<std::int8_t>(kIndexes, -1);
  std::vector<int> countByDistance;

  Distances() {
    std::vector<Pyraminx> frontier{Pyraminx{}};
    distance[Index(frontier[0])] = 0;
    while (!frontier.empty()) {
      countByDistance.push_back(static_cast<int>(frontier.size()));
      std::vector<Pyraminx> next;
      for (const Pyraminx& p : frontier) {
        for (int face = 0; face < 4; ++face) {
          Pyraminx q = p;
          for (int times = 0; times < 2; ++times) {
            TurnFace(q, face);
            std::int8_t& d = distance[Index(q)];
            if (d < 0) {
              d = static_cast<std::int8_t>(countByDistance.size());
              next.push_back(q);
            }
          }
        }
      }
      frontier.swap(next);
    }
  }
  int Of(const PyraminxSolverState& s) const { return distance[Index(ModelOf(s))]; }
};

const Distances& ModelDistances() {
  static const Distances d;
  return d;
}

int TwistedTips(int tips) {
  const auto digits = FromBase3(tips);
  return static_cast<int>(std::count_if(digits.begin(), digits.end(), [](int t) { return t; }));
}

// ---- state space and tables ----

TEST(PyraminxModelTest, SpaceWithinElevenMoves) {
  const Distances& d = ModelDistances();
  EXPECT_EQ(d.countByDistance,
            (std::vector<int>{1, 8, 48, 288, 1728, 9896, 51808, 220111, 480467, 166276, 2457, 32}));
  EXPECT_EQ(std::accumulate(d.countByDistance.begin(), d.countByDistance.end(), 0), 933120);
}

TEST(PyraminxSolverTest, MoveTablesMatchTheModel) {
  const auto& t = PyraminxSolver::GetTables();
  for (int m = 0; m < PyraminxSolver::NMoves; ++m) {
    const auto move = static_cast<std::size_t>(m);
    const auto turn = [m](Pyraminx p) {
      for (int i = 0; i <= m % 2; ++i) TurnFace(p, m / 2);
      return StateOf(p);
    };
    for (int e = 0; e < PyraminxSolver::NEdgePerm; ++e) {
      ASSERT_EQ(t.MoveEdgePerm[static_cast<std::size_t>(e)][move],
                turn(ModelOf({e, 0, 0, 0})).EdgePerm)
          << e << " " << m;
    }
    for (int o = 0; o < PyraminxSolver::NEdgeOrient; ++o) {
      ASSERT_EQ(t.MoveEdgeOrient[static_cast<std::size_t>(o)][move],
                turn(ModelOf({0, o, 0, 0})).EdgeOrient)
          << o << " " << m;
    }
    for (int c = 0; c < PyraminxSolver::NCornerOrient; ++c) {
      ASSERT_EQ(t.MoveCornerOrient[static_cast<std::size_t>(c)][move],
                turn(ModelOf({0, 0, c, 0})).CornerOrient)
          << c << " " << m;
    }
  }
}

TEST(PyraminxSolverTest, PruningTables) {
  const auto& t = PyraminxSolver::GetTables();
  for (int e = 0; e < PyraminxSolver::NEdgePerm; ++e) {
    EXPECT_EQ(t.PrunPerm[static_cast<std::size_t>(e)] >= 0,
              IsEven(Orders()[static_cast<std::size_t>(e)]))
        << e;
  }
  EXPECT_EQ(*std::max_element(t.PrunPerm.begin(), t.PrunPerm.end()), 5);
  EXPECT_EQ(*std::min_element(t.PrunOrient.begin(), t.PrunOrient.end()), 0);
  EXPECT_EQ(*std::max_element(t.PrunOrient.begin(), t.PrunOrient.end()), 7);
  EXPECT_EQ(std::count(t.PrunOrient.begin(), t.PrunOrient.end(), 0), 1);
}

// ---- answers ----

class PyraminxAnswersTest : public ::testing::Test {
 protected:
  std::vector<PyraminxSolverState> States() const {
    base::RandomSource random(18);
    std::vector<PyraminxSolverState> states;
    for (int i = 0; i < 1000; ++i) states.push_back(solver_.RandomState(random));
    return states;
  }
  static bool IsMove(const std::string& token) {
    return std::isupper(static_cast<unsigned char>(token[0])) != 0;
  }

  const PyraminxSolver solver_;
};

TEST_F(PyraminxAnswersTest, ShortestSolutionsSolveInTheModel) {
  base::RandomSource random(19);
  for (const PyraminxSolverState& s : States()) {
    const int d = ModelDistances().Of(s);
    const int k = TwistedTips(s.Tips);
    const std::optional<std::string> text = solver_.SolveIn(s, 11, false, random);
    ASSERT_TRUE(text.has_value());
    const auto tokens = Tokens(*text);
    ASSERT_EQ(static_cast<int>(tokens.size()), d + k) << *text;
    ASSERT_TRUE(std::all_of(tokens.begin(), tokens.begin() + d, IsMove)) << *text;
    ASSERT_TRUE(std::none_of(tokens.begin() + d, tokens.end(), IsMove)) << *text;
    ASSERT_EQ(Apply(ModelOf(s), *text), Pyraminx{}) << *text;

    EXPECT_FALSE(solver_.SolveIn(s, d - 1, false, random).has_value());
    EXPECT_TRUE(solver_.SolveIn(s, d + k, true, random).has_value());
    EXPECT_FALSE(solver_.SolveIn(s, d + k - 1, true, random).has_value());
  }
}

TEST_F(PyraminxAnswersTest, ElevenMoveScramblesMakeTheState) {
  base::RandomSource random(20);
  for (const PyraminxSolverState& s : States()) {
    const std::optional<std::string> text = solver_.GenerateExactly(s, 11, false, random);
    ASSERT_TRUE(text.has_value());
    const auto tokens = Tokens(*text);
    ASSERT_EQ(std::count_if(tokens.begin(), tokens.end(), IsMove), 11) << *text;
    for (std::size_t i = 1; i < 11; ++i) ASSERT_NE(tokens[i][0], tokens[i - 1][0]) << *text;
    ASSERT_EQ(Apply(Pyraminx{}, *text), ModelOf(s)) << *text;
  }
}

TEST_F(PyraminxAnswersTest, SolvedAndTipsOnly) {
  EXPECT_EQ(solver_.SolveIn({}, 11, false), "");
  EXPECT_EQ(solver_.SolveIn({}, 0, true), "");
  EXPECT_EQ(solver_.SolveIn({0, 0, 0, 27}, 0, false), "u'");
  EXPECT_EQ(solver_.GenerateExactly({0, 0, 0, 27}, 0, false), "u");
  // Tips count against the budget only when asked to.
  EXPECT_EQ(solver_.SolveIn({0, 0, 0, 27}, 0, true), std::nullopt);
  EXPECT_EQ(solver_.SolveIn({0, 0, 0, 80}, 4, true), "u l r b");
  EXPECT_EQ(solver_.SolveIn({}, -1, false), std::nullopt);
}

// ---- draws ----

TEST_F(PyraminxAnswersTest, RandomStateRedrawsOddPermutations) {
  // Ranks 1 and 2 are odd orders, 3 is even.
  ASSERT_FALSE(IsEven(Orders()[1]));
  ASSERT_FALSE(IsEven(Orders()[2]));
  ASSERT_TRUE(IsEven(Orders()[3]));
  ScriptedRandom random({1, 2, 3, 31, 80, 27});
  const PyraminxSolverState s = solver_.RandomState(random);
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{720, 720, 720, 32, 81, 81}));
  EXPECT_EQ(StateOf(ModelOf(s)).EdgePerm, 3);
  EXPECT_EQ(s.EdgeOrient, 31);
  EXPECT_EQ(s.CornerOrient, 80);
  EXPECT_EQ(s.Tips, 27);
}

TEST_F(PyraminxAnswersTest, SearchDrawsOnlyAtNodesPassingPruning) {
  // One move from solved: the root passes pruning at length 1 and draws
  // once; its children are leaves and draw nothing. Length 0 draws nothing.
  ScriptedRandom random({});
  const PyraminxSolverState oneMove = StateOf(Apply(Pyraminx{}, "U"));
  EXPECT_EQ(solver_.SolveIn(oneMove, 5, false, random), "U'");
  EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{8}));
}

TEST(PyraminxStateTest, UnsolvedTips) {
  EXPECT_EQ(PyraminxSolverState{}.UnsolvedTips(), 0);
  EXPECT_EQ((PyraminxSolverState{0, 0, 0, 27}).UnsolvedTips(), 1);
  EXPECT_EQ((PyraminxSolverState{0, 0, 0, 80}).UnsolvedTips(), 4);
  // Five twisted tips cannot exist.
  EXPECT_THROW((PyraminxSolverState{0, 0, 0, 242}).UnsolvedTips(), Skarn::Utils::AssertionFailure);
}

}  // namespace
