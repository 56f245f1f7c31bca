#pragma once
// The program's set-up of the host's worker: its "GET_SOLUTION" job runs
// the two-phase solver, whose stop request ends a solve at teardown.

namespace app {

// Every thread manager made afterwards solves with the two-phase solver.
void InstallSolver();

}  // namespace app
