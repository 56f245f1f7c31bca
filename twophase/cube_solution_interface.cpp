/*
 * Both overloads forward to Search::solution with the same move and time limits, and the second
 * also moves the caller's stop token into the search.
 */
#include "twophase/cube_solution_interface.h"

#include "twophase/search.h"

namespace Tessel {
namespace {
constexpr int kMaxMoves = 22;
constexpr long long kTimeOutSeconds = 40;
}  // namespace

MoveList CubeSolutionInterface::Solution(std::string_view cubeState) {
  return Search::solution(cubeState, kMaxMoves, kTimeOutSeconds, false);
}

MoveList CubeSolutionInterface::Solution(std::string_view cubeState, std::stop_token stop) {
  return Search::solution(cubeState, kMaxMoves, kTimeOutSeconds, false, std::move(stop));
}

}  // namespace Tessel
