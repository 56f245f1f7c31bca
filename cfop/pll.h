#pragma once
// Last-layer permutation stage: permutes the U layer by its colour grouping
// and turns it to match the rest of the cube.

#include <array>

namespace Brevik {
class FridrichSolver;
}

namespace Brevik::PLL {

using ColourGroups = std::array<std::array<int, 3>, 4>;

void Solve(FridrichSolver& ScrambledCube);
// YellowPositions: the top-row side stickers of green, orange, blue and red.
// Appends and applies the pre-turn and algorithm of the first row whose
// grouping matches, colour-blind; appends nothing when none does.
void MovePLL(FridrichSolver& ScrambledCube, const ColourGroups& YellowPositions);

}  // namespace Brevik::PLL
