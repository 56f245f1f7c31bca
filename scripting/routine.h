#pragma once
// A Lua coroutine driven step by step from C++ (the engine's routines drive
// script routines this way). Each Resume runs the coroutine up to its next
// wait and returns that wait; scripts wait through Tessel.Routine:
//   WaitSeconds(s), NextFrame(), EndOfFrame(), Await(op)
// where op is a function (done when it returns true) or a value whose field
// isDone / IsDone becomes true.
#include <functional>
#include <memory>

#include "scripting/stack.h"

namespace scripting {

struct RoutineWait {
  enum class Kind { kDone, kNextFrame, kEndOfFrame, kSeconds, kAwait };
  Kind kind = Kind::kDone;
  double seconds = 0;
  // For kAwait: polled by the driver; true once the operation is done. Throws
  // LuaError when the state is closed or the check fails.
  std::function<bool()> isDone = {};
};

class Coroutine {
 public:
  // A coroutine running `function` with `args` (a table of the arguments,
  // element n is argument n, field n their count) on its first resume.
  Coroutine(LuaRef thread, LuaRef args);
  // Runs to the next wait. A script error throws LuaError (message and the
  // coroutine's traceback); the coroutine is then done.
  RoutineWait Resume();
  bool IsDone() const { return done_; }

 private:
  LuaRef thread_;
  LuaRef args_;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace scripting
