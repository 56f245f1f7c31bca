#pragma once
// 4x4x4 solver by reduction (namespace Skarn::Solvers::Cube444).
//
//   Search search;                      // optional: a base::MonotonicClock
//   search.RandomState(random)          // a random state's scramble text
//   search.Solve("Rw U2 Fw'")           // or a move list or a FullCube
//   Search::Init()                      // builds the tables ahead of time
//
// Texts are Moves::Move2str names ("U  ", "Uw2"), each followed by a blank.
// By default the text is the sequence that makes the cube (InverseSolution);
// WithRotation appends the whole-cube rotation. A solve takes about 50 ms
// more than its search, the 3x3x3 stage's minimum time.

#include "scramble/solvers/cube444/center1.h"
#include "scramble/solvers/cube444/center2.h"
#include "scramble/solvers/cube444/center3.h"
#include "scramble/solvers/cube444/center_cube.h"
#include "scramble/solvers/cube444/corner_cube.h"
#include "scramble/solvers/cube444/edge3.h"
#include "scramble/solvers/cube444/edge_cube.h"
#include "scramble/solvers/cube444/full_cube.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/search.h"
#include "scramble/solvers/cube444/tables.h"
#include "scramble/solvers/cube444/util.h"
