// The library's 3x3x3 search gives exactly what the plain build gives, on
// seeded random cubes with every output flag and axis restriction, and on
// broken inputs.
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
};

// Runs `solve(search, case)` for every case on several threads, one search
// object per thread (searches share only the read-only tables).
template <class SearchType>
std::vector<std::string> Answers(const std::vector<Case>& cases) {
  constexpr int kThreads = 8;
  std::vector<std::string> answers(cases.size());
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const base::ManualClock clock;
      SearchType search(clock);
      for (std::size_t i = t; i < cases.size(); i += kThreads) {
        const Case& c = cases[i];
        const auto view = [](const std::optional<std::string>& s) {
          return s ? std::optional<std::string_view>(*s) : std::nullopt;
        };
        answers[i] = search.Solution(c.facelets, c.maxDepth, 60000, 0, c.verbose, view(c.first),
                                     view(c.last));
      }
    });
  }
  threads.clear();  // joins
  return answers;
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
  // Broken inputs: short, a foreign letter, a flipped edge, a twisted corner,
  // bad restrictions, depth limits outside the range.
  const std::string solved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
  std::string flipped = cases[0].facelets, twisted = cases[1].facelets;
  std::swap(flipped[7], flipped[19]);
  std::swap(twisted[8], twisted[9]);
  for (const std::string& f : {solved.substr(0, 53), std::string("X") + solved.substr(1), flipped,
                               twisted, solved, std::string(54, 'U')}) {
    cases.emplace_back(f);
  }
  cases.emplace_back(cases[2].facelets, 21, 0, "U2");
  cases.emplace_back(cases[2].facelets, 21, 0, std::nullopt, "");
  cases.emplace_back(cases[2].facelets, -1);
  cases.emplace_back(cases[2].facelets, 1000);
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
