#include "cfop/facelets.h"

#include <array>
#include <stdexcept>

#include "cfop/fridrich_solver.h"

namespace Brevik {
namespace {

// Solver sticker that receives each facelet, U1..U9, R1..R9, F, D, L, B.
constexpr std::array<int, 54> kStickerOfFacelet = {
    42, 39, 36, 43, 40, 37, 44, 41, 38,  // U
    9,  10, 11, 12, 13, 14, 15, 16, 17,  // R
    0,  1,  2,  3,  4,  5,  6,  7,  8,   // F
    47, 50, 53, 46, 49, 52, 45, 48, 51,  // D
    27, 28, 29, 30, 31, 32, 33, 34, 35,  // L
    18, 19, 20, 21, 22, 23, 24, 25, 26,  // B
};

char ColourOf(char face) {
  switch (face) {
    case 'R':
      return 'o';
    case 'U':
      return 'y';
    case 'F':
      return 'g';
    case 'L':
      return 'r';
    case 'D':
      return 'w';
    case 'B':
      return 'b';
    default:
      return '\0';
  }
}

}  // namespace

std::string FaceletsToCube(std::string_view formular) {
  if (formular.size() < kStickerOfFacelet.size()) {
    throw std::invalid_argument("facelet string of " + std::to_string(formular.size()) +
                                " characters, 54 needed");
  }
  // The table is a permutation of 0 to 53, so the loop overwrites each filler.
  std::string cube(kStickerOfFacelet.size(), '?');
  char colour = '?';
  for (std::size_t k = 0; k < kStickerOfFacelet.size(); ++k) {
    // colour outlives the iteration: a leading "xyU" puts '?' on stickers 42 and 39, then 'y' on
    // 36.
    if (const char c = ColourOf(formular[k]); c != '\0') colour = c;
    cube[kStickerOfFacelet[k]] = colour;
  }
  return cube;
}

namespace {

// A solver that owns the converted cube without a second copy, with room
// for a whole solution text.
FridrichSolver SolverFor(std::string_view formular) {
  FridrichSolver solver{std::string_view()};
  solver.Cube = FaceletsToCube(formular);
  solver.Solution.reserve(384);
  return solver;
}

}  // namespace

FaceletSolution SolveFacelets(std::string_view formular) {
  FridrichSolver solver = SolverFor(formular);
  FaceletSolution result;
  result.SolveCode = solver.Solve();
  result.IsSolved = solver.IsSolved;
  result.ErrorCode = solver.ErrorCode;
  result.Length = solver.Length;
  result.Solution = std::move(solver.Solution);
  result.SolverTime = solver.SolverTime;
  return result;
}

FaceletStepSolution SolveFaceletsByStep(std::string_view formular) {
  FridrichSolver solver = SolverFor(formular);
  FaceletStepSolution result;
  solver.SolveByStep(result.Cross, result.F2L, result.OLL, result.PLL);
  result.IsSolved = solver.IsSolved;
  result.SolveCode = solver.IsSolved ? 1 : -9;
  result.ErrorCode = solver.ErrorCode;
  result.Length = solver.Length;
  result.SolverTime = solver.SolverTime;
  return result;
}

}  // namespace Brevik
