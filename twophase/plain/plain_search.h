#pragma once
// A plain transcription of the two-phase search, for same-answer tests and
// side-by-side benchmarks; Search::solution is the one to use. It keeps no
// shared state, so it may run on several threads at once, and has no time
// limit.

#include <string>

#include "twophase/cubie_cube.h"

namespace Tessel::Plain {

// The answer Search::solution gives for `cube` within maxDepth moves without
// a time limit, as text; "" when there is none.
std::string Solve(const CubieCube& cube, int maxDepth);

}  // namespace Tessel::Plain
