// Whole solves checked on the independent sticker model, the result text,
// and the input checks and limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "scramble/solvers/cube444/cube444_test_support.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/phase1_solutions.h"
#include "scramble/solvers/cube444/search.h"
#include "scramble/solvers/cube444/util.h"
#include "testing/cube444_simulator.h"
#include "testing/tokens.h"

namespace {

using namespace Skarn::Solvers::Cube444;
using cube444_test::Render;
using testkit::Cube444Simulator;
using testkit::Tokens;

// Moves one millisecond on at every read, so the 3x3x3 stage's time limits
// pass after a fixed number of steps.
class TickingClock final : public base::MonotonicClock {
 public:
  std::int64_t NowNanos() const override { return (now_ms_++) * 1'000'000; }

 private:
  mutable std::int64_t now_ms_ = 0;
};

std::string Applied(const std::string& text, const std::string& start = testkit::Cube444Solved()) {
  Cube444Simulator c(start);
  c.Apply(text);
  return c.Stickers();
}

bool SameUpToRotation(const std::string& a, const std::string& b) {
  const auto all = Cube444Simulator(a).Orientations();
  return std::find(all.begin(), all.end(), b) != all.end();
}

// The text is Move2str names, each followed by one blank, then `rotation`.
void ExpectFormat(const std::string& text, bool rotationHasBlank) {
  std::size_t at = 0;
  while (at + 4 <= text.size()) {
    const std::string_view name(text.data() + at, 3);
    const auto it = std::find(Moves::Move2str.begin(), Moves::Move2str.end(), name);
    if (it == Moves::Move2str.end() || text[at + 3] != ' ') break;
    at += 4;
  }
  std::string rest = text.substr(at);
  if (rotationHasBlank && !rest.empty()) {
    ASSERT_EQ(rest.back(), ' ') << text;
    rest.pop_back();
  }
  for (const std::string& t : Tokens(rest)) {
    EXPECT_TRUE(t == "x" || t == "y" || t == "z" || t == "x'" || t == "y'" || t == "z'" ||
                t == "x2" || t == "y2" || t == "z2")
        << "[" << text << "] at " << at;
  }
}

class Cube444SearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Search::Init(); }

  // Every check on one state, through the three kinds of text.
  void ExpectSolves(const FullCube& state, const std::string& defaultText) {
    const std::string stickers = Render(state);
    SCOPED_TRACE(defaultText);
    ExpectFormat(defaultText, false);
    EXPECT_TRUE(SameUpToRotation(Applied(defaultText), stickers));

    search_.WithRotation = true;
    const std::string rotated = search_.Solve(state);
    ExpectFormat(rotated, true);
    EXPECT_EQ(Applied(rotated), stickers) << rotated;

    search_.InverseSolution = false;
    const std::string forward = search_.Solve(state);
    ExpectFormat(forward, false);
    EXPECT_EQ(Applied(forward, stickers), testkit::Cube444Solved()) << forward;
    search_.InverseSolution = true;
    search_.WithRotation = false;
    // totlen counts the moves written.
    EXPECT_EQ(search_.totlen(), static_cast<int>(Tokens(forward).size()) - RotationTokens(forward));
  }

  static int RotationTokens(const std::string& text) {
    int n = 0;
    for (const std::string& t : Tokens(text))
      n += t[0] == 'x' || t[0] == 'y' || t[0] == 'z' ? 1 : 0;
    return n;
  }

  TickingClock clock_;
  Search search_{clock_};
};

TEST_F(Cube444SearchTest, RandomStates) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    base::RandomSource a(seed), b(seed);
    const FullCube state(a);
    ExpectSolves(state, search_.RandomState(b));
  }
}

TEST_F(Cube444SearchTest, RandomMoveLists) {
  base::RandomSource random(40);
  for (int n = 0; n < 10; ++n) {
    const std::vector<int> moves = Search::RandomMoves(random);
    ExpectSolves(FullCube(moves), search_.Solve(moves));
  }
  // Cubes near the goal have fewer phase-2 solutions than the search keeps.
  ExpectSolves(FullCube(), search_.Solve(std::vector<int>{}));
  for (const char* text : {"R", "Uw", "Rw U Fw2", "Lw' Dw2 B"}) {
    ExpectSolves(FullCube(Util::Tomove(text)), search_.Solve(text));
  }
  // A cube whose move list is not empty when solved.
  FullCube buffered;
  for (const int m : {Moves::rx1, Moves::Ux1, Moves::fx2}) buffered.Move(m);
  ExpectSolves(buffered, search_.Solve(buffered));
}

TEST_F(Cube444SearchTest, SolvesItsOwnTexts) {
  base::RandomSource random(77);
  for (int n = 0; n < 4; ++n) {
    const std::string scramble = search_.RandomState(random);
    ASSERT_NE(scramble.find('w'), std::string::npos);
    const FullCube state(Util::Tomove(scramble));
    // The text read back is the state it makes on the model.
    EXPECT_EQ(Render(state), Applied(scramble));
    const std::string text = search_.Solve(scramble);
    ExpectFormat(text, false);
    EXPECT_TRUE(SameUpToRotation(Applied(text), Render(state))) << text;
  }
}

TEST(Cube444SearchDeterminismTest, SameSeedSameClockSameText) {
  std::vector<std::string> texts;
  for (int run = 0; run < 2; ++run) {
    TickingClock clock;
    Search search(clock);
    base::RandomSource random(2024);
    texts.push_back(search.RandomState(random));
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_FALSE(texts[0].empty());
  // RandomMove solves the moves that RandomMoves draws from the same source.
  std::vector<std::string> solved;
  for (int run = 0; run < 2; ++run) {
    TickingClock clock;
    Search search(clock);
    base::RandomSource random(99);
    solved.push_back(run == 0 ? search.RandomMove(random)
                              : search.Solve(Search::RandomMoves(random)));
  }
  EXPECT_EQ(solved[0], solved[1]);
}

TEST(Cube444MoveStringTest, PaddingOrderAndRotation) {
  const Center1Tables& t = Search::Init().center1;
  FullCube c;
  c.Move(Moves::Ux1);
  c.Move(Moves::Rx2);
  c.Length1 = 2;
  c.Sym = 0;
  EXPECT_EQ(c.GetMoveString(false, false, t), "U   R2  ");
  EXPECT_EQ(c.GetMoveString(true, false, t), "R2  U'  ");
  EXPECT_EQ(c.GetMoveString(true, true, t), "R2  U'   ");
  EXPECT_EQ(c.GetMoveString(false, true, t), "U   R2  ");
}

// ---- mends ----

TEST(Cube444MendsTest, PhaseOneSolutionsKeepTheSmallestInArrivalOrder) {
  Phase1Solutions kept(500);
  std::vector<std::pair<int, int>> all;  // (Value, arrival)
  for (int i = 0; i < 600; ++i) {
    FullCube c;
    c.Value = (i * 7) % 13 + (i > 300 ? 0 : 5);  // many equal values, some late small ones
    c.Length1 = i;                               // marks the arrival
    kept.Add(c);
    all.emplace_back(c.Value, i);
  }
  std::sort(all.begin(), all.end());
  all.resize(500);
  std::vector<FullCube> sorted;
  kept.TakeSorted(sorted);
  ASSERT_EQ(sorted.size(), 500u);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(sorted[i].Value, all[i].first) << i;
    EXPECT_EQ(sorted[i].Length1, all[i].second) << i;
  }
  EXPECT_EQ(kept.Count(), 0u);
}

// Counts its reads: only the 3x3x3 stage reads the clock.
class CountingClock final : public base::MonotonicClock {
 public:
  std::int64_t NowNanos() const override { return (reads++) * 1'000'000; }
  mutable int reads = 0;
};

TEST(Cube444MendsTest, BadCubesThrowBeforeAnySearch) {
  Search::Init();
  const struct {
    const char* what;
    void (*spoil)(FullCube&);
  } cases[] = {
      {"doubled wing", [](FullCube& c) { c.GetEdge().Ep[1] = c.GetEdge().Ep[0]; }},
      {"wing out of range", [](FullCube& c) { c.GetEdge().Ep[5] = 24; }},
      {"five centres of one colour", [](FullCube& c) { c.GetCenter().Ct[4] = 0; }},
      {"centre colour 6", [](FullCube& c) { c.GetCenter().Ct[4] = 6; }},
      {"doubled corner", [](FullCube& c) { c.GetCorner().cp[1] = c.GetCorner().cp[0]; }},
      {"twist sum of 1", [](FullCube& c) { c.GetCorner().co[0] = 1; }},
      {"twist 3", [](FullCube& c) { c.GetCorner().co[0] = 3; }},
  };
  CountingClock clock;
  Search search(clock);
  for (const auto& c : cases) {
    FullCube cube;
    c.spoil(cube);
    EXPECT_THROW(search.Solve(cube), std::invalid_argument) << c.what;
  }
  for (const std::vector<int>& moves : {std::vector<int>{36}, std::vector<int>{0, -1}}) {
    EXPECT_THROW(search.Solve(moves), std::invalid_argument);
  }
  EXPECT_EQ(clock.reads, 0);
}

// Leaps ten thousand seconds at every read: every time limit has passed by
// the next reading.
class LeapingClock final : public base::MonotonicClock {
 public:
  std::int64_t NowNanos() const override { return (reads_++) * 10'000'000'000'000; }

 private:
  mutable std::int64_t reads_ = 0;
};

TEST(Cube444MendsTest, AFailedThreeByThreeStageCarriesItsErrorText) {
  LeapingClock clock;
  Search search(clock);
  base::RandomSource random(8);
  try {
    search.RandomState(random);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Error 8"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(search.solution().empty());
}

TEST(Cube444MendsTest, UnsolvedCentresAndLostCoordinates) {
  FullCube c;
  std::swap(c.GetCenter().Ct[0], c.GetCenter().Ct[4]);
  try {
    c.To333Facelet();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unsolved Center");
  }
  const Tables& t = Search::Init();
  // No representative to find: the class list is empty.
  EXPECT_THROW(Center1().Getsym(Center1Tables{}), std::logic_error);
  // A table entry that claims a depth no neighbour backs up.
  Edge3Tables broken;
  broken.sym2raw = t.edge3.sym2raw;
  broken.symstate = t.edge3.symstate;
  broken.Raw2sym = t.edge3.Raw2sym;
  broken.mvrot = t.edge3.mvrot;
  broken.mvroto = t.edge3.mvroto;
  broken.eprun.assign(Edge3Tables::N_EPRUN / 16, 0xFFFFFFFFu);
  const int idx = 5 * 20160 + 77;
  Edge3::SetPruning(broken.eprun, idx, 1);
  EXPECT_THROW(Edge3::Getprun(idx, broken), std::logic_error);
}

}  // namespace
