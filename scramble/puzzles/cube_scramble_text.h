#pragma once
// Shared by the solver-backed cube puzzles: records a solver's scramble text
// in a canonicalising builder from the solved position.

#include <string>

#include "scramble/puzzles/puzzle.h"

namespace Skarn::Puzzles {

// A text that is no move sequence is an assertion failure carrying an
// InvalidScrambleException that wraps the InvalidMoveException.
PuzzleStateAndGenerator BuildScrambleFromText(const Puzzle& puzzle, const std::string& text);

}  // namespace Skarn::Puzzles
