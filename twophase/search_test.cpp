// Solver answers, checked by applying them to the independent simulator.

#include "twophase/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "testing/cube_simulator.h"
#include "twophase/coord_cube.h"
#include "twophase/cube_solution_interface.h"
#include "twophase/random_states_test.h"
#include "twophase/tools.h"

namespace Tessel {
namespace {

// Tests the solver through its public calls: answers are replayed on the simulator, compared with
// fixed strings, or expected to be empty for bad input, a passed time limit or a stop request. The
// time tests inject clocks that count their readings, because the solver reads the clock once at
// its start and again when a search depth is exhausted. Tests on random states take cubes and
// expected answers from the shared fixture. The last tests cover the cube generator and the codes
// of Tools::verify.
constexpr std::string_view kSolved = testkit::kSolvedFacelets;
constexpr std::string_view kFaces = "URFDLB";

// face is an index into kFaces, and power counts clockwise quarter turns, so 3 is a
// counter-clockwise turn.
struct Move {
  int face;
  int power;
};

// Reads the one-character notation: a doubled upper-case letter is a half turn.
std::vector<Move> Moves(const std::string& text) {
  std::vector<Move> moves;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto lower = std::string_view("urfdlb").find(c);
    if (lower != std::string_view::npos) {
      moves.push_back({static_cast<int>(lower), 3});
    } else if (i + 1 < text.size() && text[i + 1] == c) {
      // Pairs are taken from the left, so "UULDb" reads as U2, L, D, b; skipping the second letter
      // keeps it from counting as a move of its own.
      moves.push_back({static_cast<int>(kFaces.find(c)), 2});
      ++i;
    } else {
      moves.push_back({static_cast<int>(kFaces.find(c)), 1});
    }
  }
  return moves;
}

TEST_F(RandomStates, AnswersSolveWithinTwentyTwoMoves) {
  for (int i = 0; i < kCount; ++i) {
    const std::string& answer = answers_[i];
    SCOPED_TRACE(states_[i] + " -> " + answer);
    ASSERT_FALSE(answer.empty());
    EXPECT_TRUE(testkit::Solves(states_[i], answer));
    const auto moves = Moves(answer);
    // This counts moves rather than characters, as a half turn takes two characters.
    EXPECT_LE(moves.size(), 22u);
    // Adjacent pairs across the joint between the two phases are covered too, where the solver
    // checks the order separately.
    for (std::size_t k = 1; k < moves.size(); ++k) {
      const int before = moves[k - 1].face, face = moves[k].face;
      EXPECT_NE(before, face);
      EXPECT_NE(before, face + 3) << "U after D, R after L or F after B";
    }
  }
}

// The exact strings pin the order in which the search visits its nodes, so another valid solution
// also fails. The solved cube gets a non-empty answer because phase 1 starts at one move.
TEST(SearchTest, GoldenAnswers) {
  EXPECT_EQ(Text(CubeSolutionInterface::Solution(kSolved)), "RLUURlBBUURRFFLLDDLLFF");
  const struct {
    const char* cube;
    const char* answer;
  } programCubes[] = {
      {"RDULUBDFDRRLFRRDBBBLBRFUUBFBLLBDURFLFULFLDFDRFLUUBDURD", "lbLLUbRBBluRfBBULLUBBUURRDLLBB"},
      {"RDBDUFUDLBRUBRRDLLRRULFULBBFRRUDFBBFDLFBLUDFDRFFUBLUDL", "dLFFRRBBRULDbDRRdFFBBRRDBBRRLL"},
      {"DLUBUDURLURBRRDRUFRFFLFUDDBBFUBDLDBDLLFULDBULLFFBBFRRR",
       "UULDbUUDDBBrBRRLBUUBBUBBDDLLDFFRRd"},
      {"RBFRUDBRLFBDRRUFFLUDDLFBRDUBLLUDRRBBUULDLFUFDRLBLBFDUF", "fDRLUUFRLLbUfRRDFFUBBDRRLLUUBB"},
  };
  for (const auto& c : programCubes) {
    const std::string answer = Text(CubeSolutionInterface::Solution(c.cube));
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(testkit::Solves(c.cube, answer)) << c.cube;
  }
}

TEST(SearchTest, OneMoveCubesGiveTheInverseMove) {
  for (int face = 0; face < 6; ++face) {
    const char upper = kFaces[face];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    const struct {
      std::string turn, inverse;
    } cases[] = {{{upper}, {lower}}, {{upper, upper}, {upper, upper}}, {{lower}, {upper}}};
    // For the cube turned by U, the search tries U first and phase 2 completes it with UU, but the
    // joint rule rejects the same face twice; power 3 then solves it alone as "u". A limit of 1
    // suffices, since phase 2 needs no moves.
    for (const auto& c : cases) {
      const std::string cube = testkit::ApplyMoves(c.turn);
      EXPECT_EQ(Solve(cube), c.inverse) << c.turn;
      EXPECT_EQ(Solve(cube, 1), c.inverse) << c.turn;
      EXPECT_EQ(Solve(cube, 0), "") << c.turn;
    }
  }
}

TEST(SearchTest, BadInputGivesTheEmptyList) {
  const std::string valid = testkit::ApplyMoves("R U F");
  auto replaced = [&](std::size_t at, char c) {
    std::string s = valid;
    s[at] = c;
    return s;
  };
  std::string tenUp = std::string(kSolved);
  // Position 9 is the first R sticker, so this makes ten U and eight R.
  tenUp[9] = 'U';
  std::string oneEdgeFlipped = std::string(kSolved);
  std::swap(oneEdgeFlipped[7], oneEdgeFlipped[19]);  // U8 and F2
  const struct {
    const char* name;
    std::string cube;
    int maxDepth;
  } cases[] = {
      {"53 characters", valid.substr(0, 53), 22},
      {"55 characters", valid + "U", 22},
      {"lower case", replaced(0, 'u'), 22},
      {"blank", replaced(4, ' '), 22},
      {"digit 6", replaced(10, '6'), 22},
      {"embedded NUL", replaced(20, '\0'), 22},
      {"empty", "", 22},
      {"ten U stickers", tenUp, 22},
      {"one edge flipped", oneEdgeFlipped, 22},
      {"maxDepth -1", valid, -1},
      {"maxDepth 31", valid, 31},
  };
  for (const auto& c : cases) {
    // The list starts non-empty, so an empty result must come from the call.
    MoveList answer{'x'};
    EXPECT_NO_THROW(answer = Search::solution(c.cube, c.maxDepth, 40, false)) << c.name;
    EXPECT_TRUE(answer.empty()) << c.name;
  }
  // 30 is the largest limit accepted, which makes 31 above the first one refused.
  EXPECT_FALSE(Solve(valid, 30).empty());
}

TEST(SearchTest, DigitsReadAsColours) {
  const std::string letters = testkit::ApplyMoves("R U2 F' L D B2");
  std::string digits = letters, mixed = letters;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The digit is the face's index in kFaces: U becomes 0, F becomes 2 and B becomes 5.
    const char digit = static_cast<char>('0' + kFaces.find(letters[i]));
    digits[i] = digit;
    if (i % 2 == 0) mixed[i] = digit;
  }
  const std::string answer = Solve(letters);
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(Solve(digits), answer);
  EXPECT_EQ(Solve(mixed), answer);
}

// Stickers that the piece reading never looks at can still be wrong: here a D
// sticker where U9 belongs, with a U on the D face to keep nine of each.
TEST(SearchTest, ImpossibleStringIsRejected) {
  const std::string impossible = "UUUUUUUUDRRRRRRRRRFFFFFFFFFDDUDDDDDDLLLLLLLLLBBBBBBBBB";
  const CubieCube read = FaceCube(impossible).toCubieCube();
  // The pieces read as a solved cube and pass their own check, so the rejection has to come from
  // comparing the stickers themselves.
  EXPECT_EQ(read, CubieCube());
  EXPECT_EQ(read.verify(), 0);
  EXPECT_EQ(Solve(impossible), "");
  EXPECT_EQ(Tools::verify(impossible), -1);
}

// A clock that reads 0 for the start time and `later` ever after.
class JumpClock : public base::MonotonicClock {
 public:
  explicit JumpClock(std::int64_t later) : later_(later) {}
  // The solver's first reading is its start time, so later_ is also the elapsed time at each
  // check.
  std::int64_t NowNanos() const override { return readings_++ == 0 ? 0 : later_; }
  int readings() const { return readings_; }

 private:
  std::int64_t later_;
  mutable std::atomic<int> readings_{0};
};

TEST_F(RandomStates, TimeLimitIsStrictlyGreater) {
  constexpr std::int64_t kTimeOut = 3;
  constexpr std::int64_t kLimitNanos = kTimeOut * 1'000'000'000;  // 3 * 10^7 ticks of 100 ns
  const std::string& cube = states_[0];
  // The limit is 30,000,000 ticks. An elapsed time equal to it goes on, and 30,000,001 ends the
  // solve.
  JumpClock exactly(kLimitNanos), oneTickMore(kLimitNanos + 100);
  EXPECT_EQ(Text(Search::solution(cube, 22, kTimeOut, false, {}, exactly)), answers_[0]);
  // Without a reading after the start, the equal case would pass with no time check made.
  EXPECT_GT(exactly.readings(), 1);
  EXPECT_EQ(Text(Search::solution(cube, 22, kTimeOut, false, {}, oneTickMore)), "");
}

// Time limits at the ends of the range saturate instead of overflowing: the
// largest is no limit, the smallest has passed at the first check.
TEST_F(RandomStates, ExtremeTimeLimitsSaturate) {
  const std::string& cube = states_[2];
  EXPECT_EQ(Text(Search::solution(cube, 22, std::numeric_limits<std::int64_t>::max(), false)),
            answers_[2]);
  EXPECT_EQ(Text(Search::solution(cube, 22, std::numeric_limits<std::int64_t>::min(), false)), "");
  EXPECT_EQ(Text(Search::solution(cube, 22, -1, false)), "");
}

TEST_F(RandomStates, StopRequestEndsTheSolve) {
  std::stop_source source;
  // The request is made before the solve, yet the solver looks at it only when a depth runs out,
  // so the state must not be solved before that.
  source.request_stop();
  EXPECT_EQ(Text(Search::solution(states_[1], 22, 40, false, source.get_token())), "");
  EXPECT_EQ(Text(CubeSolutionInterface::Solution(states_[1], source.get_token())), "");
  // This token never receives a request, so the solve runs to its normal answer.
  EXPECT_EQ(Text(CubeSolutionInterface::Solution(states_[1], std::stop_source().get_token())),
            answers_[1]);
}

TEST_F(RandomStates, ConcurrentSolvesGetTheirOwnAnswers) {
  constexpr int kThreads = 8;
  std::vector<std::string> got(kThreads);
  std::latch start(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // The latch releases the threads together, so that their solves compete for the one shared
        // search state.
        start.arrive_and_wait();
        got[t] = Text(CubeSolutionInterface::Solution(states_[t]));
      });
    }
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(got[t], answers_[t]) << t;
}

// A clock whose readings are stamped on a shared event counter; the first
// solve's first time check waits until the second solve has been called.
class StampingClock : public base::MonotonicClock {
 public:
  StampingClock(std::atomic<int>& events, std::latch* waitFor)
      : events_(events), waitFor_(waitFor) {}
  std::int64_t NowNanos() const override {
    const int stamp = events_++;
    int expected = -1;
    // The exchange succeeds only while the value is still -1, so later readings leave the first
    // stamp alone.
    firstReading_.compare_exchange_strong(expected, stamp);
    lastReading_ = stamp;
    // Reading 0 is the start time and must not block; reading 1 is the first time check, made
    // while the solve holds the lock.
    if (waitFor_ != nullptr && readings_++ == 1) waitFor_->wait();
    // Time stands still, so neither solve can reach its limit.
    return 0;
  }
  int firstReading() const { return firstReading_; }
  int lastReading() const { return lastReading_; }

 private:
  std::atomic<int>& events_;
  std::latch* waitFor_;
  mutable std::atomic<int> firstReading_{-1};
  mutable std::atomic<int> lastReading_{-1};
  mutable std::atomic<int> readings_{0};
};

// The first solve's readings all come before the second solve's start time.
// (Its return is no mark: once it unlocks, the second solve may run to its
// end before the first thread runs again.)
TEST_F(RandomStates, WaitingDoesNotCountAgainstTheTimeLimit) {
  std::atomic<int> events{0};
  std::latch secondCalled(1);
  // The counter and the latch are declared before the clocks that refer to them, and the threads
  // after both, so they outlive their users.
  StampingClock first(events, &secondCalled), second(events, nullptr);
  std::jthread firstSolve([&] {
    EXPECT_EQ(Text(Search::solution(states_[2], 22, 40, false, {}, first)), answers_[2]);
  });
  // The first solve has taken its start time once it reads the clock again.
  while (first.firstReading() < 0) std::this_thread::yield();
  std::jthread secondSolve([&] {
    // Counting down just before the call releases the first solve, which would otherwise wait in
    // its clock for good.
    secondCalled.count_down();
    EXPECT_EQ(Text(Search::solution(states_[3], 22, 40, false, {}, second)), answers_[3]);
  });
  // Both threads must end before the stamps are compared, or the last reading could still change.
  firstSolve.join();
  secondSolve.join();
  // A later reading shows that the first solve did reach a time check, and so waited for the
  // second thread.
  EXPECT_GT(first.lastReading(), first.firstReading());
  // A start time taken before the lock was won could be stamped ahead of the first solve's last
  // reading.
  EXPECT_GT(second.firstReading(), first.lastReading());
}

TEST(ToolsTest, RandomCubesAreSolvableAndSeeded) {
  base::RandomSource random(5), again(5), other(6);
  int differentFromOther = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::string cube = Tools::randomCube(random);
    ASSERT_EQ(Tools::verify(cube), 0) << cube;
    // Both generators draw once per round, so equal seeds must stay in step through the whole run.
    ASSERT_EQ(Tools::randomCube(again), cube);
    differentFromOther += Tools::randomCube(other) != cube;
  }
  // At least 9991 of the 10000 pairs must differ, which leaves room for a few chance matches.
  EXPECT_GT(differentFromOther, 9990);
}

TEST(ToolsTest, VerifyCodes) {
  std::string tenUp(kSolved), flipped(kSolved), twisted(kSolved), swapped(kSolved);
  tenUp[9] = 'U';
  std::swap(flipped[7], flipped[19]);  // UF's two stickers
  // URF turned in place: U9 R1 F3 hold F U R.
  twisted[8] = 'F';
  twisted[9] = 'U';
  twisted[20] = 'R';
  // Positions 7 and 5 both hold U, so this swap changes nothing in the string; exchanging the F
  // and R stickers at 19 and 10 is what swaps the edges.
  std::swap(swapped[7], swapped[5]);  // UF and UR exchanged
  std::swap(swapped[19], swapped[10]);
  const struct {
    const char* name;
    std::string cube;
    int code;
  } cases[] = {
      {"solved", std::string(kSolved), 0},
      {"ten U stickers", tenUp, -1},
      {"too short", std::string(kSolved.substr(1)), -1},
      {"one edge flipped", flipped, -3},
      {"one corner twisted", twisted, -5},
      {"two edges swapped", swapped, -6},
  };
  for (const auto& c : cases) EXPECT_EQ(Tools::verify(c.cube), c.code) << c.name;
}

}  // namespace
}  // namespace Tessel
