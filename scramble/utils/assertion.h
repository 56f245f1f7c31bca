#pragma once
// The package's internal checks: a failed check raises AssertionFailure,
// optionally carrying the exception that caused it.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Skarn::Utils {

class AssertionFailure : public std::runtime_error {
 public:
  explicit AssertionFailure(const std::string& message = {}, std::exception_ptr inner = nullptr)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  // The exception this failure wraps, or null.
  const std::exception_ptr& Inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

class Assertion {
 public:
  static void Assert(bool condition) {
    if (!condition) throw AssertionFailure();
  }
  static void Assert(bool condition, std::string_view message) {
    if (!condition) throw AssertionFailure(std::string(message));
  }
  static void Assert(bool condition, std::string_view message, std::exception_ptr inner) {
    if (!condition) throw AssertionFailure(std::string(message), std::move(inner));
  }
};

}  // namespace Skarn::Utils
