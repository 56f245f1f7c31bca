#pragma once
// Two-phase search over six conjugates of a cube (three rotations about the
// URF-DBL diagonal, of the cube and of its inverse). Phase 1 reaches the
// subgroup <U, D, R2, L2, F2, B2>, phase 2 solves within it; the search keeps
// improving its best answer until a time limit. The search order is that of
// the plain build (plain/plain_search.h); only more bounds and a filter, all
// cutting nodes with no solution in reach, make it faster.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/cubie_cube.h"

namespace Skarn::Solvers::Cube333 {

class Search {
 public:
  // Output flags.
  static constexpr int USE_SEPARATOR = 1;     // ".  " between the two phases
  static constexpr int INVERSE_SOLUTION = 2;  // the sequence that makes the cube
  static constexpr int APPEND_LENGTH = 4;     // "(21f)" after the moves

  // Deadlines are read in milliseconds from `clock`.
  explicit Search(const base::MonotonicClock& clock = base::DefaultClock());

  // A solution of at most maxDepth moves, each move followed by a blank
  // ("" when solved), or "Error 1".."Error 9": 1 bad facelet text, 2..6 an
  // impossible cube (see CubieCube::Verify), 7 no solution within maxDepth,
  // 8 timeOutMs ms passed first, 9 a restriction that is not a face letter.
  // Once a solution exists the search stops at timeMinMs ms. Deadlines
  // beyond the clock's range saturate. A restriction
  // keeps the first or last move off the axis of the named face.
  std::string Solution(std::string_view facelets, int maxDepth, std::int64_t timeOutMs,
                       std::int64_t timeMinMs, int verbose,
                       std::optional<std::string_view> firstAxisRestrictionStr,
                       std::optional<std::string_view> lastAxisRestrictionStr);
  std::string Solution(std::string_view facelets, int maxDepth, std::int64_t timeOutMs,
                       std::int64_t timeMinMs, int verbose) {
    return Solution(facelets, maxDepth, timeOutMs, timeMinMs, verbose, std::nullopt, std::nullopt);
  }
  // 0, or -1 (unusable text: the letters at 4, 13, 22, 31, 40, 49 name the
  // faces, nine of each are needed) or -2..-6 (impossible cube).
  int Verify(std::string_view facelets);

  // The text of a found sequence: moves[0..length) with the first
  // phase1Length of them phase 1, seen from the conjugate urfIdx, written as
  // the output flags in `verbose` ask.
  static std::string SolutionText(std::span<const int> moves, int phase1Length, int length,
                                  int urfIdx, int verbose);

 private:
  // Levels of the phase-1 stacks and moves of a sequence.
  static constexpr int kMaxLevels = 31;
  static constexpr int kMaxDepth = kMaxLevels - 1;

  // A phase-1 node: twist and flip as class << 3 | symmetry, the slice
  // comb, and twist and flip once more for the cube conjugated by a quarter
  // turn about the U-D axis (a second view of the twist-flip bound).
  struct Phase1Node {
    int twist, flip, slice, twistConj, flipConj;
  };
  // A child of a phase-1 node in the making, with its larger slice bound.
  struct Phase1Child {
    Phase1Node node;
    int sliceBound;
  };
  // A phase-2 node: edge and corner permutation as class << 4 | symmetry,
  // the slice edges' order, and CubieCube::GetCCombP and GetECombP.
  struct Phase2Node {
    int edge, corner, mid, ccomb, ecomb;
  };

  std::string Solve();
  void InitConjugates();
  // Hot helpers, defined (inline) where the search uses them.
  static inline void SliceBounds(const Tables& tables, const Phase1Node& node,
                                 std::array<Phase1Child, CoordCube::N_MOVES>& children);
  static inline int MovePhase1(const Tables& tables, const Phase1Node& node, int m,
                               Phase1Node& child);
  static inline bool InReach(const Tables& tables, const Phase1Node& node);
  int Phase1(const Phase1Node& node, int maxl, int lastAxis);
  int InitPhase2();
  static inline int CornerMidBound(const CoordCube& t, int corner, int mid);
  static inline int EdgeMidBound(const CoordCube& t, const Phase2Node& n);
  static inline int CombBound(const CoordCube& t, const Phase2Node& n);
  static inline std::uint32_t Phase2Children(const Tables& tables, const Phase2Node& node, int maxl,
                                             std::uint32_t moves,
                                             std::array<Phase2Node, CoordCube::N_MOVES2>& children);
  bool Phase2(const Phase2Node& node, int maxl, int depth, int lm);
  std::int64_t Now() const { return clock_->NowMillis(); }

  const base::MonotonicClock* clock_;
  const Tables* tables_ = nullptr;

  std::array<int, kMaxLevels> move{};
  std::array<int, kMaxLevels> corn{};
  std::array<int, kMaxLevels> mid4{};
  std::array<int, kMaxLevels> ud8e{};
  std::array<int, kMaxLevels> ccomb{};  // CubieCube::GetCCombP along the phase-1 moves
  std::array<Phase1Node, 6> node0{};
  std::array<int, 6> slice{}, corn0{}, ud8e0{}, ccomb0{}, prun{};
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

}  // namespace Skarn::Solvers::Cube333
