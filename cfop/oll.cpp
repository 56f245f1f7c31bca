/*
 * Orients the last layer by table lookup. Solve gathers the yellow stickers and returns early when
 * their count is wrong or the U face is done; otherwise MoveOLL packs them into a bit mask and
 * seeks the same mask among the case rows.
 */
#include "cfop/oll.h"

#include <cstdint>

#include "cfop/constants.h"
#include "cfop/derived_tables.h"
#include "cfop/fridrich_solver.h"
#include "cfop/tools.h"

namespace Brevik::OLL {
namespace {

using Tools::Relabel;

constexpr std::array<Relabel, 4> kRelabel = {Relabel::None, Relabel::Y, Relabel::Y2, Relabel::Yd};
constexpr std::array<int, 4> kSt = {7, 8, 9, 6};
constexpr int kEmptyCase = 7;

}  // namespace

void MoveOLL(FridrichSolver& ScrambledCube, const std::array<int, 20>& YellowPositions) {
  ScrambledCube.Solution += ' ';
  std::uint64_t wanted = 0;
  for (int i = 0; i < 8; ++i) wanted |= std::uint64_t{1} << YellowPositions[i];
  const auto& masks = Constants::Derived().ollMasks;
  for (int row = 0; row < 232; ++row) {
    // Four rows per case, one per relabelling: row 9 is case 2 with r = 1, hence Relabel::Y and
    // code 8.
    const int c = row / 4, r = row % 4;
    if (c == kEmptyCase || masks[row] != wanted) continue;
    Tools::AppendRelabelled(ScrambledCube.Solution, Constants::OLL_Algs[c], kRelabel[r]);
    Tools::RotateCube(ScrambledCube, kSt[r], c);
    return;
  }
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  const std::string& cube = ScrambledCube.Cube;
  // Room for all twenty, as the count is checked after the loop.
  std::array<int, 20> yellow{};
  int found = 0;
  for (int s : Constants::YellowEdges) {
    if (cube[s] == 'y') yellow[found++] = s;
  }
  if (found != 8) {
    ScrambledCube.RecordError(-6);
    return;
  }
  bool topDone = true;
  for (int i = 12; i < 20; ++i) topDone = topDone && cube[Constants::YellowEdges[i]] == 'y';
  if (topDone) return;
  MoveOLL(ScrambledCube, yellow);
}

}  // namespace Brevik::OLL
