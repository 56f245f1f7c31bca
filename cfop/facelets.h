#pragma once
// Facelet-string entry to the CFOP solver. A facelet string lists the U, R,
// F, D, L and B faces, nine letters each (U seen from above with B at the top,
// D from below with F at the top, the sides from outside with U at the top);
// each letter names the face whose centre has that colour.

#include <chrono>
#include <string>
#include <string_view>

namespace Brevik {

// The solver's 54-letter colour cube for the first 54 bytes of `formular`.
// Whatever colours the input's D face holds become the white cross face.
// A byte other than U R F D L B repeats the colour before it, or is '?' when
// none came before. Throws std::invalid_argument below 54 bytes.
std::string FaceletsToCube(std::string_view formular);

struct FaceletSolution {
  bool IsSolved = false;
  int ErrorCode = 0;  // first failing stage, see FridrichSolver
  int SolveCode = 0;  // 1 solved, -9 not solved
  int Length = 0;
  std::string Solution;  // optimised when solved, raw otherwise
  std::chrono::steady_clock::duration SolverTime{};
};

struct FaceletStepSolution {
  bool IsSolved = false;
  int ErrorCode = 0;
  int SolveCode = 0;  // 1 solved, -9 not solved
  int Length = 0;     // 0 after a stepwise solve
  std::string Cross;
  std::string F2L;
  std::string OLL;
  std::string PLL;  // includes the final turn of the U layer
  std::chrono::steady_clock::duration SolverTime{};
};

// Both throw std::invalid_argument for fewer than 54 bytes. The strings are
// only a solution when IsSolved is set.
FaceletSolution SolveFacelets(std::string_view formular);
FaceletStepSolution SolveFaceletsByStep(std::string_view formular);

}  // namespace Brevik
