#pragma once
// Two-phase Square-1 solver: phase 1 turns and twists into cube shape,
// phase 2 solves within cube shape. Answers are written as the inverse
// sequence, so they serve as scrambles for the given position.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "scramble/solvers/square1/full_cube.h"
#include "scramble/solvers/square1/shape.h"
#include "scramble/solvers/square1/square.h"

namespace Skarn::Solvers::Square1 {

// Every table of the solver (about 0.5 MB). Search::GetTables() builds one
// for the process; Build() makes a fresh one.
struct Tables {
  Shape::Tables shape;
  Square::Tables square;

  std::size_t Bytes() const { return sizeof(Tables); }
  static std::unique_ptr<Tables> Build();
};

class Search {
 public:
  // Moves a solution may hold.
  static constexpr int MAX_MOVES = 100;

  // Uses the process-wide tables, built on first use.
  Search();

  // A two-phase solution of at most 30 moves, as a scramble text:
  // "(a,b) / " per top and bottom turn pair followed by a twist, " / " for a
  // twist alone, a last "(a,b)" when non-zero; "" when solved. None for a
  // position no Square-1 can hold (a corner across a twist line, a piece
  // missing or repeated, Ml other than 0 or 1).
  std::optional<std::string> Solution(const FullCube& c);
  // A solution of at most maxl moves that reaches the solved puzzle in
  // phase 1 alone, in the same text; none when maxl is negative, when none
  // is found or for an impossible position. maxl > MAX_MOVES throws
  // std::out_of_range.
  std::optional<std::string> SolutionOpt(const FullCube& c, int maxl);

  // The process-wide tables (thread-safe, never freed).
  static const Tables& GetTables();

 private:
  bool Phase1(int shape, int prun, int maxl, int depth, int lm);
  bool Phase1Opt(int shape, int maxl, int depth, int lm);
  template <class Next>
  bool Phase1Moves(const std::array<int, Shape::N_PRUN>& prun, int shape, int maxl, int depth,
                   int lm, Next next);
  template <class Next>
  bool Phase1Turns(const std::array<int, Shape::N_INDEXES>& move,
                   const std::array<int, Shape::N_PRUN>& prun, int shape, int maxl, int depth,
                   int limit, int sign, Next next);
  bool Init2();
  bool Phase2(int edge, int corner, bool topEdgeFirst, bool botEdgeFirst, int ml, int maxl,
              int depth, int lm);
  template <class Next>
  bool Phase2Turns(const std::array<std::uint16_t, Square::N_PERM>& move, int edge, int corner,
                   bool edgeFirst, int ml, int maxl, int depth, int limit, int sign, Next next);
  bool IsSolvedInPhase1();
  void ReplayPhase1();
  std::string Move2String(int len) const;

  const Tables* tables_;
  FullCube _d;
  FullCube _c;
  std::array<int, MAX_MOVES> _move{};
  Square _sq;
  int _length1 = 0;
  int _maxlen2 = 0;
  std::optional<std::string> _solString;
};

}  // namespace Skarn::Solvers::Square1
