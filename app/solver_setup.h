#pragma once
// The program's two-phase solve for the host's worker: its "GET_SOLUTION"
// job runs the two-phase solver, whose stop request ends a solve at
// teardown.

#include "host/worker/thread_jobs.h"

namespace app {

host::SolveFunction TwophaseSolve();

}  // namespace app
