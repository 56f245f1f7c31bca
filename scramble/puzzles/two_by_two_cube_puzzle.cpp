#include "scramble/puzzles/two_by_two_cube_puzzle.h"

#include "scramble/puzzles/cube_scramble_text.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Puzzles {

TwoByTwoCubePuzzle::TwoByTwoCubePuzzle() : CubePuzzle(2) { SetWcaMinScrambleDistance(4); }

std::optional<std::string> TwoByTwoCubePuzzle::SolveIn(const PuzzleStatePtr& state, int n) const {
  return _twoSolver.SolveIn(dynamic_cast<const CubeState&>(*state).ToTwoByTwoState(), n);
}

PuzzleStateAndGenerator TwoByTwoCubePuzzle::GenerateRandomMoves(Utils::RandomRef random) const {
  const Solvers::TwoByTwoState state = _twoSolver.RandomState(random);
  const std::optional<std::string> text =
      _twoSolver.GenerateExactly(state, TwoByTwoMinScrambleLength);
  Utils::Assertion::Assert(text.has_value(), "No 11-move scramble for a 2x2x2 position");
  return BuildScrambleFromText(*this, *text);
}

}  // namespace Skarn::Puzzles
