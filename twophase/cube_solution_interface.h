#pragma once
// The two-phase solver's entry point.

#include <stop_token>
#include <string_view>

#include "twophase/move_list.h"

namespace Tessel {

class CubeSolutionInterface {
 public:
  CubeSolutionInterface() = default;

  // At most 22 moves within 40 seconds; empty for a bad facelet string, an
  // unsolvable cube or a time-out. Solves from several threads run one
  // after the other.
  static MoveList Solution(std::string_view cubeState);
  // As above; a stop request ends the solve with the empty list.
  static MoveList Solution(std::string_view cubeState, std::stop_token stop);
};

}  // namespace Tessel
