#include "scramble/puzzles/cube_scramble_text.h"

#include <exception>

#include "scramble/puzzles/algorithm_builder.h"
#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Puzzles {

PuzzleStateAndGenerator BuildScrambleFromText(const Puzzle& puzzle, const std::string& text) {
  AlgorithmBuilder builder(MergingMode::CanonicalizeMoves, puzzle.GetSolvedState());
  try {
    builder.AppendAlgorithm(text);
  } catch (const InvalidMoveException& e) {
    const auto scramble =
        std::make_exception_ptr(InvalidScrambleException(text, std::current_exception()));
    Utils::Assertion::Assert(false, e.what(), scramble);
  }
  return builder.GetStateAndGenerator();
}

}  // namespace Skarn::Puzzles
