#include "cfop/pll.h"

#include <cstdint>
#include <string_view>

#include "cfop/constants.h"
#include "cfop/derived_tables.h"
#include "cfop/fridrich_solver.h"
#include "cfop/tools.h"

namespace Brevik::PLL {
namespace {

constexpr std::array<std::string_view, 4> kPreTurnText = {" ", " U ", " U2 ", " U' "};
constexpr std::array<int, 4> kPreTurnSt = {11, 12, 13, 10};
constexpr std::string_view kColours = "gobr";  // also the faces 0-2, 9-11, 18-20, 27-29

void Align(FridrichSolver& ScrambledCube) {
  switch (ScrambledCube.Cube[1]) {
    case 'b':
      ScrambledCube.Solution += " U2";
      Tools::RotateCube(ScrambledCube, 0, 2);
      break;
    case 'o':
      ScrambledCube.Solution += " U'";
      Tools::RotateCube(ScrambledCube, 0, 1);
      break;
    case 'r':
      ScrambledCube.Solution += " U";
      Tools::RotateCube(ScrambledCube, 0, 0);
      break;
    default:
      break;
  }
}

bool TopRowsHome(const std::string& cube) {
  for (int i = 0; i < 12; ++i) {
    if (cube[Constants::YellowEdges[i]] != kColours[i / 3]) return false;
  }
  return true;
}

}  // namespace

void MovePLL(FridrichSolver& ScrambledCube, const ColourGroups& YellowPositions) {
  std::array<std::uint64_t, 4> groups{};
  for (int l = 0; l < 4; ++l) {
    for (int s : YellowPositions[l]) groups[l] |= std::uint64_t{1} << s;
  }
  const auto& rows = Constants::Derived().pllMasks;
  for (int i = 0; i < 88; ++i) {
    int matched = 0;
    for (std::uint64_t triple : rows[i]) {
      for (std::uint64_t group : groups) matched += triple == group;
    }
    if (matched != 4) continue;
    ScrambledCube.Solution += kPreTurnText[i % 4];
    ScrambledCube.Solution += Constants::PLL_Algs[i / 4];
    Tools::RotateCube(ScrambledCube, kPreTurnSt[i % 4], i / 4);
    return;
  }
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  const std::string& cube = ScrambledCube.Cube;
  ColourGroups groups{};
  int placed = 0;
  for (int l = 0; l < 4; ++l) {
    int count = 0;
    for (int i = 0; i < 12; ++i) {
      const int s = Constants::YellowEdges[i];
      if (cube[s] != kColours[l]) continue;
      if (count == 3) {
        ScrambledCube.RecordError(-7);
        return;
      }
      groups[l][count++] = s;
      ++placed;
    }
  }
  if (placed < 12) {
    ScrambledCube.RecordError(-8);
    return;
  }
  if (!TopRowsHome(cube)) MovePLL(ScrambledCube, groups);
  Align(ScrambledCube);
}

}  // namespace Brevik::PLL
