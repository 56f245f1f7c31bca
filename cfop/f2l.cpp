#include "cfop/f2l.h"

#include <array>
#include <utility>

#include "cfop/constants.h"
#include "cfop/fridrich_solver.h"
#include "cfop/tools.h"

namespace Brevik::F2L {
namespace {

using Tools::Relabel;

struct Slot {
  char a;  // first colour: the key stickers show it
  char b;
  Constants::F2LKey solvedKey;
  int failureCode;
  Relabel relabel;
  int st;  // RotateCube selector of that relabelling
};

// In solving order; index is the slot's case table.
constexpr std::array<Slot, 4> kSlots = {{{'o', 'b', {14, 17}, -2, Relabel::Y, 2},
                                         {'b', 'r', {23, 26}, -3, Relabel::Y2, 3},
                                         {'r', 'g', {32, 35}, -4, Relabel::Yd, 4},
                                         {'g', 'o', {5, 8}, -5, Relabel::None, 5}}};

constexpr std::array<std::array<int, 3>, 8> kCorners = {{{44, 0, 29},
                                                         {38, 2, 9},
                                                         {36, 18, 11},
                                                         {42, 20, 27},
                                                         {47, 6, 35},
                                                         {53, 8, 15},
                                                         {51, 24, 17},
                                                         {45, 26, 33}}};

// For each sticker of a corner, its two others in turn; -1 for the rest.
constexpr auto kCornerNeighbours = [] {
  std::array<std::pair<int, int>, 54> neighbours{};
  neighbours.fill({-1, -1});
  for (const auto& corner : kCorners) {
    for (int i = 0; i < 3; ++i) neighbours[corner[i]] = {corner[(i + 1) % 3], corner[(i + 2) % 3]};
  }
  return neighbours;
}();

void Dispatch(FridrichSolver& Cube, int slot) {
  Cube.Solution += ' ';
  const int k = Constants::F2LSlotTable(slot)[Cube.ecc1][Cube.cc1];
  if (k < 0) return;
  // The algorithm was written for the front-right slot, so its faces are renamed: for slot OB an R
  // turn becomes a B turn. Text and cube must advance together, as the next slot is searched on
  // the new cube.
  Tools::AppendRelabelled(Cube.Solution, Constants::F2L_Algs[k], kSlots[slot].relabel);
  Tools::RotateCube(Cube, kSlots[slot].st, k);
}

void FindCorner(FridrichSolver& Cube, const Slot& slot) {
  const std::string& cube = Cube.Cube;
  for (int p : Constants::CornorPositions) {
    if (cube[p] != 'w') continue;
    AssignCornor(Cube, p);
    if (cube[Cube.cc1] == slot.a && cube[Cube.cc2] == slot.b) return;
    // AssignCornor's order follows the ring, not the slot. On a solved OB corner, white on 51
    // gives 24 and 17, blue before orange, so the swap makes cc1 17, as the key needs.
    if (cube[Cube.cc1] == slot.b && cube[Cube.cc2] == slot.a) {
      std::swap(Cube.cc1, Cube.cc2);
      return;
    }
  }
}

bool FindEdge(FridrichSolver& Cube) {
  const std::string& cube = Cube.Cube;
  // Takes the colours from the corner just found, so ecc1 ends on the sticker that shows the same
  // colour as cc1.
  const char first = cube[Cube.cc1], second = cube[Cube.cc2];
  for (int e : Constants::WhiteLessEdges) {
    const int f = Tools::ConjugateEdge(e);
    if (cube[e] == first && cube[f] == second) {
      Cube.ecc1 = e;
      Cube.ecc2 = f;
      return true;
    }
    if (cube[e] == second && cube[f] == first) {
      Cube.ecc1 = f;
      Cube.ecc2 = e;
      return true;
    }
  }
  return false;
}

}  // namespace

void AssignCornor(FridrichSolver& Cube, int p) {
  if (p < 0 || p >= 54) return;
  const auto [first, second] = kCornerNeighbours[p];
  if (first < 0) return;
  Cube.cc1 = first;
  Cube.cc2 = second;
}

void F2L_OB(FridrichSolver& Cube) { Dispatch(Cube, 0); }
void F2L_BR(FridrichSolver& Cube) { Dispatch(Cube, 1); }
void F2L_RG(FridrichSolver& Cube) { Dispatch(Cube, 2); }
void F2L_GO(FridrichSolver& Cube) { Dispatch(Cube, 3); }

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  // Index i must mean the same slot here, in kSlots and in the case tables.
  constexpr std::array<void (*)(FridrichSolver&), 4> kDispatch = {F2L_OB, F2L_BR, F2L_RG, F2L_GO};
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const Slot& slot = kSlots[i];
    FindCorner(ScrambledCube, slot);
    if (!FindEdge(ScrambledCube)) {
      ScrambledCube.RecordError(slot.failureCode);
      return;
    }
    // On a legal cube one side sticker fixes how the corner sits, so these two positions are
    // enough to show that the pair is home.
    if (Constants::F2LKey{ScrambledCube.ecc1, ScrambledCube.cc1} == slot.solvedKey) continue;
    kDispatch[i](ScrambledCube);
  }
}

}  // namespace Brevik::F2L
