#include "scramble/puzzles/puzzle_exceptions.h"

#include <string>
#include <utility>

namespace Skarn::Puzzles {

InvalidMoveException::InvalidMoveException(std::string_view text)
    : std::runtime_error("Invalid move: " + std::string(text)) {}

// Leaves inner_ null and the text without a prefix, so a caller must check InnerException() before
// rethrowing it.
InvalidScrambleException::InvalidScrambleException(std::string_view scramble)
    : std::runtime_error(std::string(scramble)) {}

InvalidScrambleException::InvalidScrambleException(std::string_view scramble,
                                                   std::exception_ptr inner)
    : std::runtime_error("Invalid scramble: " + std::string(scramble)), inner_(std::move(inner)) {}

}  // namespace Skarn::Puzzles
