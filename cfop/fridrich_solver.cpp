/*
 * Drives the four stages over one shared cube and judges success by comparing the final cube with
 * the solved one, not by the error code. Solve lets the moves pile up in Solution and optimises
 * once; SolveByStep empties Solution after each stage, so each stage is optimised on its own.
 */
#include "cfop/fridrich_solver.h"

#include <array>
#include <stdexcept>

#include "cfop/constants.h"
#include "cfop/cross.h"
#include "cfop/f2l.h"
#include "cfop/oll.h"
#include "cfop/pll.h"
#include "cfop/tools.h"

namespace Brevik {
namespace {

using Stage = void (*)(FridrichSolver&);
// Order matters: F2L builds on the finished cross, PLL on an oriented top.
constexpr std::array<Stage, 4> kStages = {Cross::Solve, F2L::Solve, OLL::Solve, PLL::Solve};

}  // namespace

void FridrichSolver::RequireFullCube() const {
  if (Cube.size() != Constants::SolvedCube.size()) {
    throw std::invalid_argument("cube of " + std::to_string(Cube.size()) + " stickers, 54 needed");
  }
}

int FridrichSolver::Solve() {
  RequireFullCube();
  const auto start = std::chrono::steady_clock::now();
  // A failing stage leaves the cube as it found it; the later ones still run.
  for (Stage stage : kStages) stage(*this);
  if (Cube != Constants::SolvedCube) return -9;
  Tools::OptimizeSolution(*this);
  SolverTime = std::chrono::steady_clock::now() - start;
  IsSolved = true;
  return 1;
}

void FridrichSolver::SolveByStep(std::string& cross, std::string& f2l, std::string& oll,
                                 std::string& pll) {
  RequireFullCube();
  const auto start = std::chrono::steady_clock::now();
  const std::array<std::string*, 4> outputs = {&cross, &f2l, &oll, &pll};
  for (std::size_t i = 0; i < kStages.size(); ++i) {
    kStages[i](*this);
    Tools::OptimizeSolution(*this);
    *outputs[i] = std::move(Solution);
    // A moved-from string has unspecified content, and the next stage appends to it.
    Solution.clear();
  }
  if (Cube != Constants::SolvedCube) return;
  // Solution is empty here, so this run replaces the last stage's Length with 0.
  Tools::OptimizeSolution(*this);
  SolverTime = std::chrono::steady_clock::now() - start;
  IsSolved = true;
}

}  // namespace Brevik
