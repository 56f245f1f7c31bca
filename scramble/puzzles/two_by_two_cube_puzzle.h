#pragma once
// The 2x2x2, whose random-state scrambles and short solutions come from the
// optimal 2x2x2 solver. Positions within three moves of solved are never
// accepted as scrambles.

#include <optional>
#include <string>

#include "scramble/puzzles/cube_puzzle.h"
#include "scramble/solvers/two_by_two_solver.h"

namespace Skarn::Puzzles {

class TwoByTwoCubePuzzle : public CubePuzzle {
 public:
  static constexpr int TwoByTwoMinScrambleLength = 11;

  TwoByTwoCubePuzzle();

  std::optional<std::string> SolveIn(const PuzzleStatePtr& state, int n) const override;
  PuzzleStateAndGenerator GenerateRandomMoves(Utils::RandomRef random) const override;

 private:
  Solvers::TwoByTwoSolver _twoSolver;
};

}  // namespace Skarn::Puzzles
