#pragma once
// Scramble generation: random puzzle states solved into move texts.
//
// 3x3x3 (namespace Skarn::Solvers::Cube333):
//   Tools::RandomCube(random)       a uniformly random solvable state as a
//                                   54-letter facelet string (U R F D L B,
//                                   nine letters per face); pattern forms
//                                   such as Tools::RandomLastLayer(random).
//   Search().Solution(facelets, maxDepth, timeOutMs, timeMinMs, verbose
//                     [, firstAxis, lastAxis])
//                                   "R U2 F' " style text (each move followed
//                                   by a blank), or "Error 1".."Error 9".
//                                   verbose Search::INVERSE_SOLUTION gives
//                                   the scramble that makes the state.
//   The first solve builds the tables (about 6 MB) once; Tools::Init()
//   builds them ahead of time.
//
// 2x2x2 (namespace Skarn::Solvers, U/R/F moves, DBL fixed):
//   TwoByTwoSolver solver;
//   solver.SolveIn(state, n)          cheapest shortest solution, "" when
//                                     solved, nullopt beyond n moves;
//   solver.GenerateExactly(state, 11) an exact 11-move scramble text;
//   solver.RandomState(random)        a uniformly random position.
//   States outside the tables and n > MAX_LENGTH throw std::out_of_range.
//
// Pyraminx (namespace Skarn::Solvers, faces U L R B, tips u l r b):
//   PyraminxSolver solver;
//   solver.RandomState(random)        edges, axial corners and tips;
//   solver.SolveIn(state, n, includingTips[, random])
//                                     shortest face turns, then the tip
//                                     turns; "" when solved, nullopt beyond n;
//   solver.GenerateExactly(state, 11, includingTips[, random])
//                                     an exact 11-move scramble text.
//
// Skewb (namespace Skarn::Solvers, names L R B U that rotate after B):
//   SkewbSolver solver;
//   solver.RandomState(random), solver.SolveIn(state, length, random) and
//   solver.GenerateExactly(state, length, random): a solution of exactly
//   `length` moves, or nullopt.
//   Pyraminx and Skewb states outside the tables, and lengths beyond the
//   solvers' arrays (20, 12), throw std::out_of_range.
//
// Square-1 (namespace Skarn::Solvers::Square1, scramble/solvers/square1/):
//   FullCube, Shape, Square and Search: two-phase answers written as
//   scrambles, and SolutionOpt; see its header.
//
// Puzzle models and entry points (namespace Skarn, scramble/puzzles/):
//   GetWCAFormula3([random]), GetWCAFormula2([random])
//                                   random-state scrambles of the 3x3x3 and
//                                   the 2x2x2 as move texts;
//   GetCubeSulotionBy222ByWhite(text) and its three sister layouts
//                                   the shortest 2x2x2 solution of a
//                                   24-letter sticker text, "Solved" or
//                                   "NoSolution".
//   Puzzles::CubePuzzle(n), ThreeByThreeCubePuzzle, TwoByTwoCubePuzzle and
//   AlgorithmBuilder give the model underneath.
//   Puzzles::MegaminxPuzzle: the Megaminx sticker model, with seven-line
//   random-move scrambles (GenerateWcaScramble(random)).
//
// Random sources are taken by reference: base::RandomSource (or any object
// with Next(n) uniform below n). No-argument forms use base::ProcessRandom().
// Internal check failures throw Skarn::Utils::AssertionFailure.

#include "scramble/entry_points.h"
#include "scramble/puzzles/algorithm_builder.h"
#include "scramble/puzzles/megaminx_puzzle.h"
#include "scramble/puzzles/three_by_three_cube_puzzle.h"
#include "scramble/puzzles/two_by_two_cube_puzzle.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/cubie_cube.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube333/util.h"
#include "scramble/solvers/cube444/cube444.h"
#include "scramble/solvers/pyraminx_solver.h"
#include "scramble/solvers/skewb_solver.h"
#include "scramble/solvers/square1/square1.h"
#include "scramble/solvers/two_by_two_solver.h"
#include "scramble/utils/array_extension.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"
#include "scramble/utils/gwt_safe_utils.h"
#include "scramble/utils/linked_hash_map.h"
#include "scramble/utils/megaminx_face.h"
#include "scramble/utils/random_ref.h"
#include "scramble/utils/sorted_set.h"
