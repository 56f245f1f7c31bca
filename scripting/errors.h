#pragma once
// Errors that cross between C++ and Lua.
//
// LuaError: a failure inside Lua seen from C++ (compile error, runtime error,
// missing file, closed state). The stack is left as it was before the call.
//
// ScriptError and its kinds: thrown by bound C++ functions; the binding layer
// catches them and raises a Lua error whose message starts with the kind's
// prefix, so scripts (and later bindings' tests) can tell the kinds apart.
#include <stdexcept>
#include <string>
#include <string_view>

namespace scripting {

class LuaError : public std::runtime_error {
 public:
  LuaError(std::string message, std::string traceback)
      : std::runtime_error(message),
        message_(std::move(message)),
        traceback_(std::move(traceback)) {}
  const std::string& message() const { return message_; }
  const std::string& traceback() const { return traceback_; }

 private:
  std::string message_;
  std::string traceback_;
};

// The message of every LuaError raised by an operation on a closed state.
inline constexpr std::string_view kStateClosedMessage = "Lua state is closed";
// The script error a stop request raises in a running script.
inline constexpr std::string_view kInterruptedMessage = "interrupted";
// How a memory error begins; the chunk's name follows.
inline constexpr std::string_view kNotEnoughMemoryMessage = "not enough memory";

// Prefixes of the script-visible messages of each error kind.
inline constexpr std::string_view kArgumentErrorPrefix = "argument error: ";
inline constexpr std::string_view kNullArgumentErrorPrefix = "null argument: ";
inline constexpr std::string_view kIndexErrorPrefix = "index error: ";

// A script-visible error raised from C++; the message reaches the script as is.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Wrong argument count or type.
class ArgumentError : public ScriptError {
 public:
  explicit ArgumentError(const std::string& what)
      : ScriptError(std::string(kArgumentErrorPrefix) + what) {}
};

// nil (or a missing argument) where a value is needed.
class NullArgumentError : public ScriptError {
 public:
  explicit NullArgumentError(const std::string& what)
      : ScriptError(std::string(kNullArgumentErrorPrefix) + what) {}
};

// An index outside an array or list.
class IndexError : public ScriptError {
 public:
  explicit IndexError(const std::string& what)
      : ScriptError(std::string(kIndexErrorPrefix) + what) {}
};

}  // namespace scripting
