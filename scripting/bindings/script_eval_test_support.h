#pragma once
// Test helpers that evaluate script text in a State and hand back results as
// text, so binding tests read as one line per script expression.

#include <string>

#include "scripting/state.h"

namespace scripting::testsupport {

// tostring(expression), evaluated in `state`.
inline std::string Eval(State& state, const std::string& expression) {
  std::string out;
  state.Evaluate("function() return tostring(" + expression + ") end").Call({}, [&](Stack& r) {
    out = r.String(1);
  });
  return out;
}

// The error message of pcall(code), or "no error".
inline std::string PCallError(State& state, const std::string& code) {
  bool ok = true;
  std::string message;
  state.Evaluate("function() return pcall(function() " + code + " end) end")
      .Call({}, [&](Stack& r) {
        ok = r.Bool(1);
        if (!ok) message = r.String(2);
      });
  return ok ? "no error" : message;
}

}  // namespace scripting::testsupport
