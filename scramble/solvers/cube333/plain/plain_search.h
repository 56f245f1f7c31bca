#pragma once
// The 3x3x3 scramble solver's search as it stood before its speed work, for
// same-answer tests and side-by-side benchmarks; Search is the one to use.
// It reads the same tables and gives the same answers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/cubie_cube.h"

namespace Skarn::Solvers::Cube333::Plain {

class PlainSearch {
 public:
  // Deadlines are read in milliseconds from `clock`.
  explicit PlainSearch(const base::MonotonicClock& clock = base::DefaultClock());

  // As Search::Solution and Search::Verify, whose output flags it takes.
  std::string Solution(std::string_view facelets, int maxDepth, std::int64_t timeOutMs,
                       std::int64_t timeMinMs, int verbose,
                       std::optional<std::string_view> firstAxisRestrictionStr,
                       std::optional<std::string_view> lastAxisRestrictionStr);
  std::string Solution(std::string_view facelets, int maxDepth, std::int64_t timeOutMs,
                       std::int64_t timeMinMs, int verbose) {
    return Solution(facelets, maxDepth, timeOutMs, timeMinMs, verbose, std::nullopt, std::nullopt);
  }
  int Verify(std::string_view facelets);

 private:
  // Levels of the phase-1 stacks and moves of a sequence.
  static constexpr int kMaxLevels = 31;
  static constexpr int kMaxDepth = kMaxLevels - 1;

  std::string Solve();
  void InitConjugates();
  int Phase1(int twist, int tsym, int flip, int fsym, int slice, int maxl, int lastAxis);
  int InitPhase2();
  bool Phase2(int eidx, int esym, int cidx, int csym, int mid, int maxl, int depth, int lm);
  std::int64_t Now() const { return clock_->NowMillis(); }

  const base::MonotonicClock* clock_;
  const Tables* tables_ = nullptr;

  std::array<int, kMaxLevels> move{};
  std::array<int, kMaxLevels> corn{};
  std::array<int, kMaxLevels> mid4{};
  std::array<int, kMaxLevels> ud8e{};
  std::array<int, 6> twist{}, flip{}, slice{}, corn0{}, ud8e0{}, prun{};
  std::array<bool, 6> repeat{};
  std::array<std::int8_t, 54> f{};
  int urfIdx = 0;
  int depth1 = 0;
  int maxDep2 = 0;
  int sol = 0;
  int valid1 = 0;
  int valid2 = 0;
  std::optional<std::string> solution;
  std::int64_t timeOutAt = 0;  // deadlines on the clock, in ms
  std::int64_t timeMinAt = 0;
  int verbose = 0;
  int firstAxisRestriction = -1;
  int lastAxisRestriction = -1;
  CubieCube cc;
};

}  // namespace Skarn::Solvers::Cube333::Plain
