#pragma once
// Scramble generation: the 2x2x2 optimal solver and, through
// scramble/solvers/cube333/, the 3x3x3 two-phase solver with its random-state
// tools. Random sources are taken by reference (base::RandomSource or any
// object with Next(n)); tables are built once, thread-safely, on first use.
//
//   Skarn::Solvers::TwoByTwoSolver solver;
//   auto state = solver.RandomState(base::ProcessRandom());
//   std::optional<std::string> scramble = solver.GenerateExactly(state, 11);
//
// The puzzle models (scramble/puzzles/) build on them, and the entry points
// give random-state scrambles and 2x2x2 solutions as plain texts:
//
//   std::string scramble = Skarn::GetWCAFormula3();
//   std::string answer = Skarn::GetCubeSulotionBy222ByWhite("UUUURRRRFFFFDDDDLLLLBBBB");

#include "scramble/entry_points.h"
#include "scramble/puzzles/three_by_three_cube_puzzle.h"
#include "scramble/puzzles/two_by_two_cube_puzzle.h"
#include "scramble/solvers/two_by_two_solver.h"
#include "scramble/utils/array_extension.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"
#include "scramble/utils/gwt_safe_utils.h"
#include "scramble/utils/linked_hash_map.h"
#include "scramble/utils/random_ref.h"
#include "scramble/utils/sorted_set.h"
