#include "scramble/solvers/two_by_two_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "base/random.h"
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"
#include "testing/tokens.h"

namespace {

using Skarn::Solvers::TwoByTwoSolver;
using Skarn::Solvers::TwoByTwoState;
using testkit::Tokens;

int Index(const TwoByTwoState& s) {
  return s.Permutation * TwoByTwoSolver::N_ORIENT + s.Orientation;
}

TwoByTwoState Turn(const TwoByTwoState& s, int move) {
  const auto& t = TwoByTwoSolver::GetTables();
  return {t.movePerm[static_cast<std::size_t>(s.Permutation)][static_cast<std::size_t>(move)],
          t.moveOrient[static_cast<std::size_t>(s.Orientation)][static_cast<std::size_t>(move)]};
}

// Distances by a breadth-first search of our own over the move tables.
const std::vector<std::int8_t>& Distances() {
  // A function-local static, so the search over all 3,674,160 positions runs once per process.
  static const std::vector<std::int8_t> distance = [] {
    std::vector<std::int8_t> d(TwoByTwoSolver::N_STATES, -1);
    std::vector<int> frontier = {0};
    d[0] = 0;
    while (!frontier.empty()) {
      std::vector<int> next;
      for (const int index : frontier) {
        const TwoByTwoState s{index / TwoByTwoSolver::N_ORIENT, index % TwoByTwoSolver::N_ORIENT};
        for (int m = 0; m < TwoByTwoSolver::N_MOVES; ++m) {
          const int n = Index(Turn(s, m));
          // Marking a position when it is found, not when it is expanded, puts it in the frontier
          // only once.
          if (d[static_cast<std::size_t>(n)] < 0) {
            d[static_cast<std::size_t>(n)] =
                static_cast<std::int8_t>(d[static_cast<std::size_t>(index)] + 1);
            next.push_back(n);
          }
        }
      }
      frontier.swap(next);
    }
    return d;
  }();
  return distance;
}

class TwoByTwoTest : public ::testing::Test {
 protected:
  static int DistanceOf(const TwoByTwoState& s) {
    return Distances()[static_cast<std::size_t>(Index(s))];
  }

  // A random U/R/F text and the state it makes, through the solver's tables.
  static std::pair<std::string, TwoByTwoState> RandomSequence(base::RandomSource& random,
                                                              int length) {
    TwoByTwoState s;
    std::string text;
    for (int i = 0; i < length; ++i) {
      const int m = static_cast<int>(random.Next(TwoByTwoSolver::N_MOVES));
      s = Turn(s, m);
      text += std::string(TwoByTwoSolver::moveToString[static_cast<std::size_t>(m)]) + " ";
    }
    return {text, s};
  }

  TwoByTwoSolver solver_;
};

TEST_F(TwoByTwoTest, TablesReachEveryPosition) {
  std::vector<int> count;
  for (const std::int8_t d : Distances()) {
    // A -1 would mean an unreached position, and cast to an unsigned index it would land far
    // outside count.
    ASSERT_GE(d, 0);
    if (static_cast<std::size_t>(d) >= count.size()) count.resize(static_cast<std::size_t>(d) + 1);
    ++count[static_cast<std::size_t>(d)];
  }
  // The counts add up to 3,674,160, the whole state space. The last one stands for distance 11,
  // which is why other tests use 11 as a limit that always suffices.
  EXPECT_EQ(count, (std::vector<int>{1, 9, 54, 321, 1847, 9992, 50136, 227536, 870072, 1887748,
                                     623800, 2644}));
  const auto& t = TwoByTwoSolver::GetTables();
  EXPECT_EQ(*std::max_element(t.prunPerm.begin(), t.prunPerm.end()), 7);
  EXPECT_EQ(*std::max_element(t.prunOrient.begin(), t.prunOrient.end()), 6);
  // The solver's own distance table agrees with ours everywhere.
  for (int p = 0; p < TwoByTwoSolver::N_PERM; ++p) {
    for (int o = 0; o < TwoByTwoSolver::N_ORIENT; ++o) {
      ASSERT_EQ(t.Distance(p, o), DistanceOf({p, o})) << p << "," << o;
    }
  }
}

TEST_F(TwoByTwoTest, PackUndoesUnpack) {
  for (int i = 0; i < TwoByTwoSolver::N_PERM; ++i) {
    ASSERT_EQ(TwoByTwoSolver::PackPerm(TwoByTwoSolver::UnpackPerm(i)), i);
  }
  for (int i = 0; i < TwoByTwoSolver::N_ORIENT; ++i) {
    ASSERT_EQ(TwoByTwoSolver::PackOrient(TwoByTwoSolver::UnpackOrient(i)), i);
  }
  EXPECT_EQ(TwoByTwoSolver::UnpackOrient(728),
            (TwoByTwoSolver::Corners{16, 16, 16, 16, 16, 16, 0}));
}

TEST_F(TwoByTwoTest, AnswersSolveAndScramblesRebuild) {
  base::RandomSource random(2024);
  for (int trial = 0; trial < 1000; ++trial) {
    // Lengths run from 0 to 15, so the solved state can come up too.
    const auto [sequence, state] = RandomSequence(random, static_cast<int>(random.Next(16)));
    const int d = DistanceOf(state);
    SCOPED_TRACE(sequence);

    const auto answer = solver_.SolveIn(state, 11);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(static_cast<int>(Tokens(*answer).size()), d);
    // The sequence followed by its answer must bring the corners home.
    EXPECT_TRUE(testkit::CornersSolved(testkit::ApplyMoves(sequence + *answer)));
    if (d > 0) {
      EXPECT_EQ(solver_.SolveIn(state, d - 1), std::nullopt);
    }

    // Exactly 11 moves must exist even for positions close to solved. Search tests for solved only
    // when no moves are left, so it may pass through the solved state on the way.
    const auto scramble = solver_.GenerateExactly(state, 11);
    ASSERT_TRUE(scramble.has_value());
    const auto tokens = Tokens(*scramble);
    ASSERT_EQ(tokens.size(), 11u);
    // The first letter is the face, and Search does not turn one face twice in a row.
    for (std::size_t i = 1; i < tokens.size(); ++i) EXPECT_NE(tokens[i][0], tokens[i - 1][0]);
    // The scramble is already inverted, so played from solved it must make the same corners as the
    // original sequence.
    EXPECT_EQ(testkit::CornerFacelets(testkit::ApplyMoves(*scramble)),
              testkit::CornerFacelets(testkit::ApplyMoves(sequence)));
  }
}

TEST_F(TwoByTwoTest, SolvedAndOneTurn) {
  for (int n = 0; n <= TwoByTwoSolver::MAX_LENGTH; ++n) EXPECT_EQ(solver_.SolveIn({}, n), "");
  // Move 3 is R, so the one-move answer is R'; with a limit of 0 there is none.
  EXPECT_EQ(solver_.SolveIn(Turn({}, 3), 11), "R'");
  EXPECT_EQ(solver_.SolveIn(Turn({}, 3), 0), std::nullopt);
}

int MoveNumber(const std::string& token) {
  const auto& names = TwoByTwoSolver::moveToString;
  // An unknown token gives 9, the size of the list, which ComputeCost answers with -1.
  return static_cast<int>(std::find(names.begin(), names.end(), token) - names.begin());
}

TEST_F(TwoByTwoTest, CostRule) {
  struct Case {
    std::string moves;
    int cost;
  };
  for (const Case& c :
       {Case{"R", 6}, {"U'", 8}, {"F", 39}, {"F R", 25}, {"U R U' R'", 47}, {"", 0}}) {
    std::vector<int> moves;
    for (const auto& token : Tokens(c.moves)) moves.push_back(MoveNumber(token));
    EXPECT_EQ(TwoByTwoSolver::ComputeCost(moves, static_cast<int>(moves.size()) - 1, 0, 0), c.cost)
        << c.moves;
  }
  const std::vector<int> bad = {3, 9};
  EXPECT_EQ(TwoByTwoSolver::ComputeCost(bad, 1, 0, 0), -1);
  EXPECT_THROW(TwoByTwoSolver::ComputeCost(bad, 2, 0, 0), std::out_of_range);
  EXPECT_THROW(TwoByTwoSolver::ComputeCost(bad, 1, 0, 2), std::invalid_argument);

  TwoByTwoState s;
  for (const int m : {3, 0, 5, 2}) s = Turn(s, m);  // R U R' U'
  EXPECT_EQ(solver_.SolveIn(s, 11), "U R U' R'");
}

// Every solution of the given length in move order 0..8; the first of
// strictly lowest cost.
void BruteForce(const TwoByTwoState& s, int length, std::vector<int>& moves, std::vector<int>& best,
                int& best_cost) {
  if (static_cast<int>(moves.size()) == length) {
    if (s.Permutation != 0 || s.Orientation != 0) return;
    const int cost = TwoByTwoSolver::ComputeCost(moves, length - 1, 0, 0);
    if (cost < best_cost) {
      best_cost = cost;
      best = moves;
    }
    return;
  }
  for (int m = 0; m < TwoByTwoSolver::N_MOVES; ++m) {
    if (!moves.empty() && moves.back() / 3 == m / 3) continue;
    moves.push_back(m);
    BruteForce(Turn(s, m), length, moves, best, best_cost);
    moves.pop_back();
  }
}

TEST_F(TwoByTwoTest, AnswerIsFirstCheapestOptimal) {
  base::RandomSource random(77);
  for (int trial = 0; trial < 20; ++trial) {
    // Lengths 5 to 7 keep the enumeration small: at most 9 * 6^6 = 419,904 sequences.
    const auto [sequence, state] = RandomSequence(random, 5 + trial % 3);
    const int d = DistanceOf(state);
    std::vector<int> moves, best;
    int best_cost = 1 << 30;
    BruteForce(state, d, moves, best, best_cost);
    std::string want;
    for (const int m : best) {
      if (!want.empty()) want += ' ';
      want += TwoByTwoSolver::moveToString[static_cast<std::size_t>(m)];
    }
    EXPECT_EQ(solver_.SolveIn(state, 11), want) << sequence;
  }
}

TEST_F(TwoByTwoTest, OutsideTheTablesThrows) {
  struct Case {
    TwoByTwoState state;
    int n;
  };
  for (const Case& c : {Case{{5040, 0}, 0},
                        {{5040, 0}, 11},
                        {{0, 729}, 0},
                        {{0, 729}, 5},
                        {{-1, 0}, 0},
                        {{0, 0}, 21},
                        {{3, 3}, 21}}) {
    EXPECT_THROW(solver_.SolveIn(c.state, c.n), std::out_of_range);
    EXPECT_THROW(solver_.GenerateExactly(c.state, c.n), std::out_of_range);
  }
  EXPECT_EQ(solver_.SolveIn({}, -1), std::nullopt);
}

TEST_F(TwoByTwoTest, RandomStateDrawsPermutationThenOrientation) {
  // Returns the largest allowed draw, so the resulting coordinates show which bound was used for
  // which. The bounds are read back afterwards, so the draws must reach this object and not a
  // copy.
  struct Recorder {
    std::vector<std::uint32_t> bounds;
    std::uint32_t Next(std::uint32_t n) {
      bounds.push_back(n);
      return n - 1;
    }
  } recorder;
  const TwoByTwoState s = solver_.RandomState(recorder);
  EXPECT_EQ(recorder.bounds, (std::vector<std::uint32_t>{5040, 729}));
  EXPECT_EQ(s.Permutation, 5039);
  EXPECT_EQ(s.Orientation, 728);
}

}  // namespace
