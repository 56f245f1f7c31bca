// The library's 3x3x3 search gives exactly what the plain build gives, on
// seeded random cubes with every output flag and axis restriction, on broken
// inputs, and under time limits counted in clock reads (which also shows that
// both meet the phase-1 solutions in the same order).
#include "scramble/solvers/cube333/plain/plain_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/ticking_clock.h"
#include "scramble/solvers/cube333/tools.h"
#include "testing/cube_simulator.h"

namespace Skarn::Solvers::Cube333 {
namespace {

struct Case {
  explicit Case(std::string f, int depth = 21, int flags = 0,
                std::optional<std::string> firstAxis = std::nullopt,
                std::optional<std::string> lastAxis = std::nullopt)
      : facelets(std::move(f)), maxDepth(depth), verbose(flags), first(firstAxis), last(lastAxis) {}
  std::string facelets;
  int maxDepth;
  int verbose;
  std::optional<std::string> first, last;
  // Limits in milliseconds; with `ticking` on a TickingClock (else the
  // clock stands still).
  std::int64_t timeOutMs = 60000, timeMinMs = 0;
  bool ticking = false;
};

template <class SearchType>
std::string Answer(const Case& c, const base::MonotonicClock& clock) {
  const auto view = [](const std::optional<std::string>& s) {
    return s ? std::optional<std::string_view>(*s) : std::nullopt;
  };
  SearchType search(clock);
  return search.Solution(c.facelets, c.maxDepth, c.timeOutMs, c.timeMinMs, c.verbose, view(c.first),
                         view(c.last));
}

// Answers every case on several threads (searches share only the read-only
// tables); a ticking case gets a clock of its own, started at 0.
template <class SearchType>
std::vector<std::string> Answers(const std::vector<Case>& cases) {
  constexpr int kThreads = 8;
  std::vector<std::string> answers(cases.size());
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const base::ManualClock still;
      for (std::size_t i = t; i < cases.size(); i += kThreads) {
        const TickingClock ticking;
        answers[i] = Answer<SearchType>(
            cases[i], cases[i].ticking ? static_cast<const base::MonotonicClock&>(ticking) : still);
      }
    });
  }
  threads.clear();  // joins
  return answers;
}

// Faulty facelet texts and arguments, as the solver's own tests have them.
void AddBrokenInputs(const std::string& cube, std::vector<Case>& cases) {
  const std::string solved(testkit::kSolvedFacelets);
  std::string flipped = cube, twisted = solved, swapped = solved, twoStickers = cube;
  std::swap(flipped[7], flipped[19]);
  std::swap(twoStickers[8], twoStickers[9]);
  twisted[8] = solved[9];
  twisted[9] = solved[20];
  twisted[20] = solved[8];
  std::swap(swapped[5], swapped[7]);
  std::swap(swapped[10], swapped[19]);
  for (const std::string& f :
       {solved.substr(0, 53), std::string("X") + solved.substr(1),
        std::string(solved).replace(3, 1, "X"), std::string(solved).replace(0, 1, "R"), flipped,
        twisted, swapped, twoStickers, solved, std::string(54, 'U')}) {
    cases.emplace_back(f);
  }
  for (const char* restriction : {"U2", "X", ""}) {
    cases.emplace_back(cube, 21, 0, restriction);
    cases.emplace_back(cube, 21, 0, std::nullopt, restriction);
  }
  cases.emplace_back(flipped, 21, 0, "U2");
  cases.emplace_back(cube, -1);
  cases.emplace_back(cube, 1000);
  cases.emplace_back(solved, -1);
}

TEST(PlainSearchTest, SolvesAsThePlainBuildSolves) {
  Tools::Init();
  base::RandomSource random(4711);
  const std::vector<std::optional<std::string>> restrictions = {
      std::nullopt, "U", "R", "F", "D", "L", "B", std::nullopt};
  std::vector<Case> cases;
  for (int i = 0; i < 2000; ++i) {
    Case c(Tools::RandomCube(random));
    c.verbose = i % 8;
    if (i % 5 == 1) c.first = restrictions[random.Next(restrictions.size())];
    if (i % 5 == 2) c.last = restrictions[random.Next(restrictions.size())];
    cases.push_back(c);
  }
  // Short scrambles at limits below, at and above their length: many give up.
  for (int i = 0; i < 200; ++i) {
    const int length = 4 + i % 5;
    cases.emplace_back(testkit::ApplyMoves(testkit::RandomMoves(random, length)),
                       length - 3 + i % 5, i % 8);
  }
  // Time limits of a few dozen clock reads: the search stops early, with
  // or without an answer, or keeps improving one.
  for (int i = 0; i < 300; ++i) {
    Case c(Tools::RandomCube(random), 19 + i % 4, i % 8);
    c.ticking = true;
    c.timeOutMs = 2 + i % 40;
    c.timeMinMs = i % 3 == 0 ? c.timeOutMs : i % 60;
    cases.push_back(c);
  }
  AddBrokenInputs(cases[2].facelets, cases);
  const std::vector<std::string> fast = Answers<Search>(cases);
  const std::vector<std::string> plain = Answers<Plain::PlainSearch>(cases);
  int errors = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(fast[i], plain[i]) << cases[i].facelets << " case " << i;
    errors += plain[i].rfind("Error", 0) == 0;
  }
  EXPECT_GT(errors, 50);
}

}  // namespace
}  // namespace Skarn::Solvers::Cube333
