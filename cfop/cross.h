#pragma once
// Cross stage: brings the four white edges home (white on D) one by one, in
// the order green, orange, blue, red.

namespace Brevik {
class FridrichSolver;
}

namespace Brevik::Cross {

void Solve(FridrichSolver& ScrambledCube);
// Appends a blank and the algorithm for (colour code, sticker showing the
// edge's white) and applies it; a key without an algorithm does nothing.
void MoveCross(FridrichSolver& ScrambledCube, int Face, int WhiteEdge);

}  // namespace Brevik::Cross
