// Inputs outside what the Pyraminx and Skewb solvers' fixed arrays hold are
// refused before any search (no draw is made); an unreachable Pyraminx
// permutation is answered at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scramble/solvers/pyraminx_solver.h"
#include "scramble/solvers/skewb_solver.h"

namespace {

using Skarn::Solvers::PyraminxSolver;
using Skarn::Solvers::PyraminxSolverState;
using Skarn::Solvers::SkewbSolver;

struct CountingRandom {
  std::uint32_t Next(std::uint32_t) {
    ++draws;
    return 0;
  }
  int draws = 0;
};

TEST(SmallSolverLimitsTest, OutOfRangeBeforeAnySearch) {
  const PyraminxSolver pyraminx;
  SkewbSolver skewb;
  using Pyra = PyraminxSolverState;
  using Skewb = SkewbSolver::SkewbSolverState;
  struct Case {
    std::string name;
    std::function<void(CountingRandom&)> call;
  };
  const std::vector<Case> cases{
      {"pyraminx n 21", [&](CountingRandom& r) { pyraminx.SolveIn({}, 21, false, r); }},
      {"pyraminx n 21 with tips", [&](CountingRandom& r) { pyraminx.SolveIn({}, 21, true, r); }},
      {"pyraminx exactly 21",
       [&](CountingRandom& r) { pyraminx.GenerateExactly({}, 21, false, r); }},
      {"pyraminx EdgePerm 720",
       [&](CountingRandom& r) {
         pyraminx.SolveIn(Pyra{720, 0, 0, 0}, 5, false, r);
       }},
      {"pyraminx EdgePerm -1",
       [&](CountingRandom& r) {
         pyraminx.SolveIn(Pyra{-1, 0, 0, 0}, 5, false, r);
       }},
      {"pyraminx EdgeOrient 32",
       [&](CountingRandom& r) {
         pyraminx.SolveIn(Pyra{0, 32, 0, 0}, 5, false, r);
       }},
      {"pyraminx CornerOrient 81",
       [&](CountingRandom& r) {
         pyraminx.SolveIn(Pyra{0, 0, 81, 0}, 5, false, r);
       }},
      {"pyraminx Tips 81",
       [&](CountingRandom& r) {
         pyraminx.GenerateExactly(Pyra{0, 0, 0, 81}, 5, true, r);
       }},
      {"skewb length 13", [&](CountingRandom& r) { skewb.SolveIn({}, 13, r); }},
      {"skewb exactly 13", [&](CountingRandom& r) { skewb.GenerateExactly({}, 13, r); }},
      {"skewb Perm 4320",
       [&](CountingRandom& r) {
         skewb.SolveIn(Skewb{4320, 0}, 5, r);
       }},
      {"skewb Perm -1",
       [&](CountingRandom& r) {
         skewb.SolveIn(Skewb{-1, 0}, 5, r);
       }},
      {"skewb Twst 2187",
       [&](CountingRandom& r) {
         skewb.GenerateExactly(Skewb{0, 2187}, 5, r);
       }},
      {"skewb recorded move 8",
       [](CountingRandom&) { SkewbSolver::GetSolution(std::vector<int>{8}); }},
  };
  for (const Case& c : cases) {
    CountingRandom random;
    EXPECT_THROW(c.call(random), std::out_of_range) << c.name;
    EXPECT_EQ(random.draws, 0) << c.name;
  }
}

TEST(SmallSolverLimitsTest, LargestLengthsAndUnreachableStates) {
  const PyraminxSolver pyraminx;
  SkewbSolver skewb;
  CountingRandom random;
  EXPECT_EQ(pyraminx.SolveIn({}, 20, false, random), "");
  EXPECT_TRUE(pyraminx.GenerateExactly({}, 20, false, random).has_value());
  EXPECT_EQ(skewb.SolveIn({}, 12, random).has_value(), true);
  // Edge permutation 1 is odd: no sequence of 3-cycles makes it, at any
  // length, so the answer comes without a search.
  ASSERT_LT(PyraminxSolver::GetTables().PrunPerm[1], 0);
  CountingRandom untouched;
  EXPECT_EQ(pyraminx.SolveIn({1, 0, 0, 0}, 20, false, untouched), std::nullopt);
  EXPECT_EQ(pyraminx.GenerateExactly({1, 0, 0, 0}, 20, true, untouched), std::nullopt);
  EXPECT_EQ(untouched.draws, 0);
}

}  // namespace
