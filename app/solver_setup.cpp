#include "app/solver_setup.h"

#include "twophase/cube_solution_interface.h"

namespace app {

host::SolveFunction TwophaseSolve() {
  return [](std::string_view facelets, std::stop_token stop) {
    return Tessel::CubeSolutionInterface::Solution(facelets, std::move(stop));
  };
}

}  // namespace app
