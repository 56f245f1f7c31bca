#pragma once
// Skewb solver over two coordinates: the centres with the four free
// corners' places, and the eight corners' twists. Searches for a solution
// of exactly the given length with a random move order.
//
// Text: the moves of axes 0..3 are written with the names "L", "R", "B",
// "U"; before each move of axis 2 the names of axes 0, 1 and 3 rotate
// (0 takes 1, 1 takes 3, 3 takes 0) once, or twice for its double form.
// "'" marks a move applied twice.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers {

class SkewbSolver {
 public:
  static constexpr int NMoves = 4;
  static constexpr int MaxSolutionLength = 12;
  static constexpr int NPerm = 4320;  // 360 even centre permutations x 12
  static constexpr int NTwst = 2187;  // 3^7

  // A position; 0, 0 is solved.
  struct SkewbSolverState {
    // Centre permutation * 12 + the free corners' places (0..4319).
    int Perm = 0;
    // Seven base-3 digits, least significant first: four fixed corners,
    // then three free corners (0..2186).
    int Twst = 0;

    // Whether the fixed corners' twist fits the free corners' places: the
    // third of all pairs that moves reach.
    bool IsSolvable() const;
  };

  // Half factorials, for even permutations.
  static constexpr std::array<int, 7> Fact{1, 1, 1, 3, 12, 60, 360};
  // The free corners' places after each move, by place index.
  static constexpr std::array<std::array<int, NMoves>, 12> Cornerpermmv{{{6, 5, 10, 1},
                                                                         {9, 7, 4, 2},
                                                                         {3, 11, 8, 0},
                                                                         {10, 1, 6, 5},
                                                                         {0, 8, 11, 3},
                                                                         {7, 9, 2, 4},
                                                                         {4, 2, 9, 7},
                                                                         {11, 3, 0, 8},
                                                                         {1, 10, 5, 6},
                                                                         {8, 0, 3, 11},
                                                                         {2, 4, 7, 9},
                                                                         {5, 6, 1, 10}}};
  // The fixed corners' twist sum (mod 3) that each place index needs.
  static constexpr std::array<int, 12> Ori{0, 1, 2, 0, 2, 1, 1, 2, 0, 2, 1, 0};

  // The solver's tables; built once by GetTables(), or afresh by Build().
  struct Tables {
    std::array<std::array<std::uint16_t, NMoves>, NPerm> Permmv;
    std::array<std::array<std::uint16_t, NMoves>, NTwst> Twstmv;
    std::array<std::int8_t, NPerm> Permprun;
    std::array<std::int8_t, NTwst> Twstprun;

    std::size_t Bytes() const { return sizeof(Tables); }
    static std::unique_ptr<Tables> Build();
  };

  // The process-wide tables, built on first use (thread-safe).
  static const Tables& GetTables();

  SkewbSolver();

  // Perm drawn below 4320, then Twst below 2187 until solvable.
  SkewbSolverState RandomState(Utils::RandomRef random) const;

  // A solution of exactly `length` moves; "" for solved at length 0,
  // nullopt when none exists. Throws std::out_of_range for coordinates
  // outside the tables or length > MaxSolutionLength.
  std::optional<std::string> SolveIn(const SkewbSolverState& state, int length,
                                     Utils::RandomRef random);
  // The same search: the solution, not its inverse.
  std::optional<std::string> GenerateExactly(const SkewbSolverState& state, int length,
                                             Utils::RandomRef random);

  // The text of recorded moves, each 2 * axis + (1 when applied twice).
  static std::string GetSolution(std::span<const int> solution);

  static int Getpermmv(int index, int move);
  static int Gettwstmv(int index, int move);

 private:
  bool Search(int depth, int perm, int twst, int maxl, int lastMove,
              std::array<int, MaxSolutionLength>& solution, Utils::RandomRef random);

  const Tables& tables_;
  int _solutionLength = -1;
};

}  // namespace Skarn::Solvers
