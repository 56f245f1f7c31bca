#pragma once
// Pyraminx solver over coordinates: the six edges' permutation and flips,
// the four axial corners' twists, and the four tips (solved apart, since a
// tip turn moves nothing else). Iterative deepening with a random move
// order; the first solution found wins.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers {

// A position; all zero is solved.
struct PyraminxSolverState {
  int EdgePerm = 0;      // 0..719, Lehmer code of the edge permutation
  int EdgeOrient = 0;    // 0..31, flips of edges 0..4, edge 0 most significant
  int CornerOrient = 0;  // 0..80, twists of the axial corners U L R B, base 3
  int Tips = 0;          // 0..80, twists of the tips u l r b, base 3

  // The number of twisted tips.
  int UnsolvedTips() const;
};

class PyraminxSolver {
 public:
  static constexpr int NEdgePerm = 720;
  static constexpr int NEdgeOrient = 32;
  static constexpr int NCornerOrient = 81;
  static constexpr int NOrient = NEdgeOrient * NCornerOrient;
  static constexpr int NTips = 81;
  static constexpr int NMoves = 8;
  static constexpr int MaxLength = 20;

  // Move m turns face m / 2 (U, L, R, B) clockwise m % 2 + 1 times.
  static constexpr std::array<std::string_view, NMoves> MoveToString{"U", "U'", "L", "L'",
                                                                     "R", "R'", "B", "B'"};
  static constexpr std::array<std::string_view, NMoves> InverseMoveToString{"U'", "U", "L'", "L",
                                                                            "R'", "R", "B'", "B"};
  // Entry 2i + t - 1 makes tip i's twist t (1 or 2) from solved.
  static constexpr std::array<std::string_view, NMoves> TipToString{"u", "u'", "l", "l'",
                                                                    "r", "r'", "b", "b'"};
  static constexpr std::array<std::string_view, NMoves> InverseTipToString{"u'", "u", "l'", "l",
                                                                           "r'", "r", "b'", "b"};
  static constexpr std::array<int, 7> Fact{1, 1, 2, 6, 24, 120, 720};

  // Six edge codes, piece + 8 * flip, by place.
  using Edges = std::array<int, 6>;
  // Four twists 0..2, by corner.
  using Corners = std::array<int, 4>;

  // The solver's tables; built once by GetTables(), or afresh by Build().
  struct Tables {
    std::array<std::array<std::uint16_t, NMoves>, NEdgePerm> MoveEdgePerm;
    std::array<std::array<std::uint8_t, NMoves>, NEdgeOrient> MoveEdgeOrient;
    std::array<std::array<std::uint8_t, NMoves>, NCornerOrient> MoveCornerOrient;
    // -1 for the odd permutations, which no move sequence reaches.
    std::array<std::int8_t, NEdgePerm> PrunPerm;
    // Indexed by edge orientation + 32 * corner orientation.
    std::array<std::int8_t, NOrient> PrunOrient;

    std::size_t Bytes() const { return sizeof(Tables); }
    static std::unique_ptr<Tables> Build();
  };

  // The process-wide tables, built on first use (thread-safe).
  static const Tables& GetTables();

  PyraminxSolver();

  // EdgePerm drawn below 720 until even, then EdgeOrient, CornerOrient, Tips.
  PyraminxSolverState RandomState(Utils::RandomRef random) const;

  // A shortest solution of at most n moves, tip turns after it (which count
  // against n only with includingTips); "" when solved, nullopt when none.
  // Without a generator the move order comes from base::ProcessRandom().
  // Throws std::out_of_range for coordinates outside the tables or
  // n > MaxLength.
  std::optional<std::string> SolveIn(const PyraminxSolverState& state, int n,
                                     bool includingTips) const;
  std::optional<std::string> SolveIn(const PyraminxSolverState& state, int n, bool includingTips,
                                     Utils::RandomRef random) const;
  // A sequence of exactly n moves (and the tip turns) that makes the state
  // from solved; nullopt when none exists. Same limits as SolveIn.
  std::optional<std::string> GenerateExactly(const PyraminxSolverState& state, int n,
                                             bool includingTips) const;
  std::optional<std::string> GenerateExactly(const PyraminxSolverState& state, int n,
                                             bool includingTips, Utils::RandomRef random) const;

  static int PackEdgePerm(const Edges& edges);
  static Edges UnpackEdgePerm(int index);
  static int PackEdgeOrient(const Edges& edges);
  static Edges UnpackEdgeOrient(int index);
  static int PackCornerOrient(const Corners& corners);
  static Corners UnpackCornerOrient(int index);
  static void MoveEdges(Edges& edges, int move);
  static void MoveCorners(Corners& corners, int move);

 private:
  std::optional<std::string> Solve(const PyraminxSolverState& state, int desiredLength,
                                   bool exactLength, bool inverse, bool includingTips,
                                   Utils::RandomRef random) const;

  const Tables& tables_;
};

}  // namespace Skarn::Solvers
