#include "scramble/puzzles/three_by_three_cube_puzzle.h"

#include <typeinfo>

#include "scramble/puzzles/cube_scramble_text.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Puzzles {

namespace {

constexpr int kPlainOutput = 0;
constexpr int kInverseOutput = 2;

std::string Trim(const std::string& text) {
  constexpr const char* kWhiteSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

ThreeByThreeCubePuzzle::ThreeByThreeCubePuzzle() : CubePuzzle(3) {}

std::optional<std::string> ThreeByThreeCubePuzzle::SolveIn(const PuzzleStatePtr& state,
                                                           int n) const {
  return SolveIn(state, n, std::nullopt, std::nullopt);
}

std::optional<std::string> ThreeByThreeCubePuzzle::SolveIn(
    const PuzzleStatePtr& state, int n, const AxisRestriction& firstAxisRestriction,
    const AxisRestriction& lastAxisRestriction) const {
  const auto& cube = dynamic_cast<const CubeState&>(*state);
  if (cube.Equals(*GetSolvedState())) return std::string();
  const std::string text =
      Trim(_twoPhaseSearcher.Solution(cube.ToFaceCube(), n, ThreeByThreeTimeout, 0, kPlainOutput,
                                      firstAxisRestriction, lastAxisRestriction));
  if (text == "Error 7") return std::nullopt;
  Utils::Assertion::Assert(!text.starts_with("Error"), text);
  return text;
}

PuzzleStateAndGenerator ThreeByThreeCubePuzzle::GenerateRandomMoves(Utils::RandomRef random) const {
  return GenerateRandomMoves(random, std::nullopt, std::nullopt);
}

PuzzleStateAndGenerator ThreeByThreeCubePuzzle::GenerateRandomMoves(
    Utils::RandomRef random, const AxisRestriction& firstAxisRestriction,
    const AxisRestriction& lastAxisRestriction) const {
  const std::string facelets = Solvers::Cube333::Tools::RandomCube(random);
  const std::string text = Trim(_twoPhaseSearcher.Solution(
      facelets, ThreeByThreeMaxScrambleLength, ThreeByThreeTimeout, ThreeByThreeTimemin,
      kInverseOutput, firstAxisRestriction, lastAxisRestriction));
  return BuildScrambleFromText(*this, text);
}

}  // namespace Skarn::Puzzles
