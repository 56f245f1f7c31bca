#pragma once
// Last-layer orientation stage: turns the U face yellow with one algorithm,
// chosen by which of the twenty last-layer stickers show yellow.

#include <array>

namespace Brevik {
class FridrichSolver;
}

namespace Brevik::OLL {

void Solve(FridrichSolver& ScrambledCube);
// YellowPositions: the eight yellow stickers first, in YellowEdges order.
// Appends a blank, then the algorithm of the first matching case row, if any,
// and applies it.
void MoveOLL(FridrichSolver& ScrambledCube, const std::array<int, 20>& YellowPositions);

}  // namespace Brevik::OLL
