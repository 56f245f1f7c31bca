#pragma once
// A Lua coroutine driven step by step from C++ (the engine's routines drive
// script routines this way). Each Resume runs the coroutine up to its next
// wait and returns that wait; scripts wait through Tessel.Routine:
//   WaitSeconds(s), NextFrame(), EndOfFrame(), Await(op)
// where op is a function (done when it returns true) or a value whose field
// isDone / IsDone becomes true.
#include <memory>

#include "engine/routine.h"
#include "scripting/stack.h"

namespace scripting {

class Coroutine {
 public:
  // A coroutine running `function` with `args` (a table of the arguments,
  // element n is argument n, field n their count) on its first resume.
  Coroutine(LuaRef thread, LuaRef args);
  // Runs to the next wait, as the engine's routines wait: Await becomes
  // Wait::Until, whose check throws LuaError when the state is closed or the
  // check fails. A script error throws LuaError (message and the coroutine's
  // traceback); the coroutine is then done.
  engine::Wait Resume();
  bool IsDone() const { return done_; }

 private:
  LuaRef thread_;
  LuaRef args_;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace scripting
