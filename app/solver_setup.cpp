#include "app/solver_setup.h"

#include "host/worker/thread_manager.h"
#include "twophase/cube_solution_interface.h"

namespace app {

void InstallSolver() {
  host::ThreadManager::SetSolveFunction([](std::string_view facelets, std::stop_token stop) {
    return Tessel::CubeSolutionInterface::Solution(facelets, std::move(stop));
  });
}

}  // namespace app
