#pragma once
// Optimal 2x2x2 solver over the U, R and F faces (the DBL corner stays put).
// It finds the shortest solutions by iterative deepening and, among all of
// the chosen length, returns the first of lowest hand-execution cost.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers {

// A position: the corner permutation (0..5039) and twist (0..728)
// coordinates; 0, 0 is solved.
struct TwoByTwoState {
  int Permutation = 0;
  int Orientation = 0;
};

class TwoByTwoSolver {
 public:
  static constexpr int N_PERM = 5040;
  static constexpr int N_ORIENT = 729;
  static constexpr int N_MOVES = 9;
  static constexpr int MAX_LENGTH = 20;
  static constexpr int N_STATES = N_PERM * N_ORIENT;

  static constexpr int cost_U = 8;
  static constexpr int cost_U_low = 20;
  static constexpr int cost_U2 = 10;
  static constexpr int cost_U3 = 7;
  static constexpr int cost_R = 6;
  static constexpr int cost_R2 = 10;
  static constexpr int cost_R3 = 6;
  static constexpr int cost_F = 10;
  static constexpr int cost_F2 = 30;
  static constexpr int cost_F3 = 19;
  static constexpr int cost_regrip = 20;

  // Move m: face m / 3 (U, R, F), m % 3 + 1 clockwise quarter turns.
  static constexpr std::array<std::string_view, N_MOVES> moveToString = {
      "U", "U2", "U'", "R", "R2", "R'", "F", "F2", "F'"};
  // The inverse of move m, indexed by m.
  static constexpr std::array<std::string_view, N_MOVES> inverseMoveToString = {
      "U'", "U2", "U", "R'", "R2", "R", "F'", "F2", "F"};

  // Seven corner codes piece + 8 * twist for the places URF, UFL, UBR, ULB,
  // DFR, DLF, DRB.
  using Corners = std::array<int, 7>;

  // The solver's tables; built once by Tables(), or afresh by Build().
  struct Tables {
    std::array<std::array<std::uint16_t, N_MOVES>, N_PERM> movePerm;
    std::array<std::array<std::uint16_t, N_MOVES>, N_ORIENT> moveOrient;
    std::array<std::int8_t, N_PERM> prunPerm;
    std::array<std::int8_t, N_ORIENT> prunOrient;
    // Exact distance of every position Permutation * 729 + Orientation,
    // two 4-bit entries per byte.
    std::vector<std::uint8_t> distance;

    int Distance(int perm, int orient) const {
      const int index = perm * N_ORIENT + orient;
      return (distance[static_cast<std::size_t>(index >> 1)] >> ((index & 1) << 2)) & 15;
    }
    std::size_t Bytes() const;
    static std::unique_ptr<Tables> Build();
  };

  // The process-wide tables, built on first use (thread-safe).
  static const Tables& GetTables();

  TwoByTwoSolver();

  // The cheapest of the shortest solutions with at most n moves; "" when
  // solved, nullopt when every solution is longer. Throws std::out_of_range
  // for coordinates outside the tables or n > MAX_LENGTH.
  std::optional<std::string> SolveIn(const TwoByTwoState& state, int n) const;
  // The cheapest solution of exactly n moves, written as its inverse (the
  // sequence that makes the state from solved); nullopt when none exists.
  // Same limits as SolveIn.
  std::optional<std::string> GenerateExactly(const TwoByTwoState& state, int n) const;
  // A uniformly random position: Permutation drawn first, then Orientation.
  TwoByTwoState RandomState(Utils::RandomRef random) const;

  static int PackPerm(const Corners& codes);
  static int PackOrient(const Corners& codes);
  static Corners UnpackPerm(int index);
  static Corners UnpackOrient(int index);
  static void MoveCubies(Corners& codes, int move);

  // Hand-execution cost of solution[0..index], walked from the last move back
  // to the first from `grip`; -1 when a move number is outside 0..8.
  static int ComputeCost(std::span<const int> solution, int index, int current_cost, int grip);

 private:
  std::optional<std::string> Solve(const TwoByTwoState& state, int desiredLength, bool exactLength,
                                   bool inverse) const;

  const Tables& tables_;
};

}  // namespace Skarn::Solvers
