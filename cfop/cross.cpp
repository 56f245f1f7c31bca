/*
 * Solves the white cross one edge at a time. For an edge not yet home, the stage scans for the
 * white sticker whose partner shows the edge's colour, and MoveCross turns that position into an
 * algorithm that goes into both the solution text and the cube. Each search therefore sees the
 * cube as the previous algorithm left it.
 */
#include "cfop/cross.h"

#include <algorithm>
#include <array>

#include "cfop/constants.h"
#include "cfop/fridrich_solver.h"
#include "cfop/tools.h"

namespace Brevik::Cross {
namespace {

struct CrossEdge {
  char colour;
  int code;
  int whiteHome;  // D sticker
  int sideHome;
};

// Rows stand in solving order, unlike CrossAlgs; the code links the two.
constexpr std::array<CrossEdge, 4> kEdges = {{{'g', Constants::kGreen, 50, 7},
                                              {'o', Constants::kOrange, 52, 16},
                                              {'b', Constants::kBlue, 48, 25},
                                              {'r', Constants::kRed, 46, 34}}};

}  // namespace

void MoveCross(FridrichSolver& ScrambledCube, int Face, int WhiteEdge) {
  const int k = Constants::CrossCase(Face, WhiteEdge);
  if (k < 0) return;
  ScrambledCube.Solution += ' ';
  ScrambledCube.Solution += Constants::CrossAlgs[k];
  Tools::RotateCube(ScrambledCube, 1, k);
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  const std::string& cube = ScrambledCube.Cube;
  const auto whites =
      std::count_if(Constants::EdgePositions.begin(), Constants::EdgePositions.end(),
                    [&](int s) { return cube[s] == 'w'; });
  if (whites != 4) {
    ScrambledCube.RecordError(-1);
    return;
  }
  for (const CrossEdge& edge : kEdges) {
    // Both stickers count: white on 7 with green on 50 is the green edge flipped in place, and
    // needs moves.
    if (cube[edge.whiteHome] == 'w' && cube[edge.sideHome] == edge.colour) continue;
    for (int p : Constants::EdgePositions) {
      if (cube[p] == 'w' && cube[Tools::ConjugateEdge(p)] == edge.colour) {
        MoveCross(ScrambledCube, edge.code, p);
        break;
      }
    }
  }
}

}  // namespace Brevik::Cross
