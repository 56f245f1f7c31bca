#pragma once
// The 3x3x3, whose random-state scrambles and short solutions come from the
// two-phase solver.

#include <optional>
#include <string>

#include "scramble/puzzles/cube_puzzle.h"
#include "scramble/solvers/cube333/search.h"

namespace Skarn::Puzzles {

class ThreeByThreeCubePuzzle : public CubePuzzle {
 public:
  static constexpr int ThreeByThreeMaxScrambleLength = 21;
  static constexpr int ThreeByThreeTimemin = 200;
  static constexpr int ThreeByThreeTimeout = 60000;

  // An axis restriction is a face letter whose axis the first (or last)
  // solution move must avoid; nullopt for none.
  using AxisRestriction = std::optional<std::string>;

  ThreeByThreeCubePuzzle();

  std::optional<std::string> SolveIn(const PuzzleStatePtr& state, int n) const override;
  std::optional<std::string> SolveIn(const PuzzleStatePtr& state, int n,
                                     const AxisRestriction& firstAxisRestriction,
                                     const AxisRestriction& lastAxisRestriction) const;
  PuzzleStateAndGenerator GenerateRandomMoves(Utils::RandomRef random) const override;
  PuzzleStateAndGenerator GenerateRandomMoves(Utils::RandomRef random,
                                              const AxisRestriction& firstAxisRestriction,
                                              const AxisRestriction& lastAxisRestriction) const;

 private:
  mutable Solvers::Cube333::Search _twoPhaseSearcher;
};

}  // namespace Skarn::Puzzles
