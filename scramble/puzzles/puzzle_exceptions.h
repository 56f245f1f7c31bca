#pragma once
// The two failures of move handling. Both derive from std::runtime_error only,
// never from each other or from Skarn::Utils::AssertionFailure, so a handler
// for one of them never swallows an internal-consistency failure.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Skarn::Puzzles {

// A move name that a position does not accept.
class InvalidMoveException : public std::runtime_error {
 public:
  explicit InvalidMoveException(std::string_view text);
};

// A move text that could not be applied, optionally with the failure inside.
class InvalidScrambleException : public std::runtime_error {
 public:
  explicit InvalidScrambleException(std::string_view scramble);
  InvalidScrambleException(std::string_view scramble, std::exception_ptr inner);

  const std::exception_ptr& InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace Skarn::Puzzles
