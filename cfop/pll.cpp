#include "cfop/pll.h"

#include <algorithm>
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

// The first row with four (triple, group) pairs of equal masks, or -1.
int CountingMatch(const std::array<std::uint64_t, 4>& groups) {
  const auto& rows = Constants::Derived().pllMasks;
  for (int i = 0; i < 88; ++i) {
    int matched = 0;
    for (std::uint64_t triple : rows[i]) {
      for (std::uint64_t group : groups) matched += triple == group;
    }
    if (matched == 4) return i;
  }
  return -1;
}

// Each row's four triples are disjoint and non-empty, so they differ. When
// the four groups differ too, every equal pair joins one triple to one group,
// and four pairs mean the two sets are the same: compared sorted, and the
// rows' first triples rule most rows out at once.
using SortedMasks = std::array<std::uint64_t, 4>;
const std::array<SortedMasks, 88>& SortedRows() {
  static const auto rows = [] {
    std::array<SortedMasks, 88> sorted{};
    for (int i = 0; i < 88; ++i) {
      sorted[i] = Constants::Derived().pllMasks[i];
      std::sort(sorted[i].begin(), sorted[i].end());
    }
    return sorted;
  }();
  return rows;
}

int MatchingRow(const std::array<std::uint64_t, 4>& groups) {
  SortedMasks sorted = groups;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    return CountingMatch(groups);
  }
  const auto& rows = SortedRows();
  for (int i = 0; i < 88; ++i) {
    if (rows[i] == sorted) return i;
  }
  return -1;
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
  const int row = MatchingRow(groups);
  if (row < 0) return;
  ScrambledCube.Solution += kPreTurnText[row % 4];
  ScrambledCube.Solution += Constants::PLL_Algs[row / 4];
  Tools::RotateCube(ScrambledCube, kPreTurnSt[row % 4], row / 4);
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
      // A fourth sticker would be written past the end of the group.
      if (count == 3) {
        ScrambledCube.RecordError(-7);
        return;
      }
      groups[l][count++] = s;
      ++placed;
    }
  }
  // With at most three per colour, twelve placed means three of each.
  if (placed < 12) {
    ScrambledCube.RecordError(-8);
    return;
  }
  if (!TopRowsHome(cube)) MovePLL(ScrambledCube, groups);
  Align(ScrambledCube);
}

}  // namespace Brevik::PLL
