#pragma once
// Square-1 two-phase solver (namespace Skarn::Solvers::Square1):
//   FullCube c = FullCube::RandomCube(random);   // or turns by DoMove(m)
//   Search search;                               // builds the tables once
//   search.Solution(c)        "(a,b) / (c,d) / ..." scramble text for c;
//   search.SolutionOpt(c, n)  the same, one phase, at most n moves.

#include "scramble/solvers/square1/full_cube.h"
#include "scramble/solvers/square1/search.h"
#include "scramble/solvers/square1/shape.h"
#include "scramble/solvers/square1/square.h"
