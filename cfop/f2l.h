#pragma once
// First-two-layers stage: fills the slots OB (back-right), BR (back-left), RG
// (front-left) and GO (front-right), in that order, each with its white corner
// and middle edge. The algorithms are written for GO and relabelled for the
// other slots.

namespace Brevik {
class FridrichSolver;
}

namespace Brevik::F2L {

void Solve(FridrichSolver& ScrambledCube);
// Sets Cube.cc1 and Cube.cc2 to the two other stickers of the corner that
// holds sticker p.
void AssignCornor(FridrichSolver& Cube, int p);
// Per slot: append a blank, then, when the key (ecc1, cc1) has an algorithm,
// that algorithm relabelled for the slot, and apply it.
void F2L_OB(FridrichSolver& Cube);
void F2L_BR(FridrichSolver& Cube);
void F2L_RG(FridrichSolver& Cube);
void F2L_GO(FridrichSolver& Cube);

}  // namespace Brevik::F2L
