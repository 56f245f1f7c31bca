/*
 * Turns the algorithm tables into lookup tables that the solving stages match a cube against. The
 * last-layer tables come from running each algorithm backwards on a solved cube and noting where
 * the stickers land. The pair tables come from one front-right table turned to the other three
 * slots, and the cross table inverts its key list. Derived() builds them together on the first
 * call, and the accessors at the end read that one shared copy.
 */
#include "cfop/constants.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "cfop/derived_tables.h"
#include "cfop/tools.h"

namespace Brevik::Constants {
namespace {

using Tools::Relabel;

constexpr std::array<Relabel, 4> kOrientationRelabel = {Relabel::None, Relabel::Y, Relabel::Y2,
                                                        Relabel::Yd};
constexpr std::array<std::string_view, 4> kPreTurns = {"", "U ", "U2 ", "U' "};
constexpr std::string_view kSideColours = "gobr";

// Undoing the moves on a solved cube gives the very state that the moves solve. Empty input leaves
// the cube solved.
std::string SolvedAfter(const std::string& moves) {
  std::string cube(SolvedCube);
  Tools::ApplyMoves(cube, Tools::InvertMoves(moves));
  return cube;
}

void BuildOll(DerivedTables& t) {
  for (int c = 0; c < 58; ++c) {
    if (OLL_Algs[c].empty()) continue;
    for (int r = 0; r < 4; ++r) {
      const int row = 4 * c + r;
      const std::string cube = SolvedAfter(Tools::Relabelled(OLL_Algs[c], kOrientationRelabel[r]));
      int found = 0;
      for (int s : YellowEdges) {
        if (cube[s] != 'y') continue;
        if (found == 8) throw std::logic_error("OLL case shows more than eight yellow stickers");
        t.oll[row][found++] = s;
        // Sticker numbers here reach 44, so the one must be widened to 64 bits before the shift.
        t.ollMasks[row] |= std::uint64_t{1} << s;
      }
    }
  }
}

void BuildPll(DerivedTables& t) {
  for (int c = 0; c < 22; ++c) {
    for (int p = 0; p < 4; ++p) {
      const int row = 4 * c + p;
      const std::string cube = SolvedAfter(std::string(kPreTurns[p]) + std::string(PLL_Algs[c]));
      for (int g = 0; g < 4; ++g) {
        int found = 0;
        for (int i = 0; i < 12; ++i) {
          // The first twelve entries are the top-row side stickers. With case 7 and no pre-turn
          // the cube is solved, so row 28 gets 0, 1, 2 for green and 9, 10, 11 for orange.
          const int s = YellowEdges[i];
          if (cube[s] != kSideColours[g]) continue;
          if (found == 3) throw std::logic_error("PLL case shows a colour four times");
          t.pll[row][g][found++] = s;
          t.pllMasks[row][g] |= std::uint64_t{1} << s;
        }
      }
    }
  }
}

// Sticker map of a whole-cube turn that brings the right face to the front.
std::array<int, 54> RightToFront() {
  std::array<int, 54> y{};
  // A turn about the vertical axis keeps a side sticker's place within its face, so 9 + k goes to
  // k. Only U and D need the pair list.
  for (int k = 0; k < 9; ++k) {
    y[0 + k] = 27 + k;
    y[27 + k] = 18 + k;
    y[18 + k] = 9 + k;
    y[9 + k] = 0 + k;
  }
  constexpr std::array<std::array<int, 2>, 18> kTopAndBottom = {{{36, 38},
                                                                 {38, 44},
                                                                 {44, 42},
                                                                 {42, 36},
                                                                 {37, 41},
                                                                 {41, 43},
                                                                 {43, 39},
                                                                 {39, 37},
                                                                 {45, 51},
                                                                 {51, 53},
                                                                 {53, 47},
                                                                 {47, 45},
                                                                 {46, 48},
                                                                 {48, 52},
                                                                 {52, 50},
                                                                 {50, 46},
                                                                 {40, 40},
                                                                 {49, 49}}};
  for (const auto& [from, to] : kTopAndBottom) y[from] = to;
  return y;
}

void BuildF2L(DerivedTables& t) {
  F2LSlotMap front{};  // the table the algorithms were written for
  for (auto& row : front) row.fill(-1);
  for (int k = 0; k < 383; ++k)
    front[F2L_Keys[k].Edge][F2L_Keys[k].Corner] = static_cast<std::int16_t>(k);

  const std::array<int, 54> y = RightToFront();
  std::array<int, 54> turned{};  // y applied n times
  for (int s = 0; s < 54; ++s) turned[s] = s;
  // Slots OB, BR, RG lie 1, 2, 3 turns away from the front-right slot GO.
  for (int n = 1; n <= 3; ++n) {
    for (int s = 0; s < 54; ++s) turned[s] = y[turned[s]];
    for (int e = 0; e < 54; ++e) {
      // Looks the turned key up in the front table. For slot OB the solved key 14, 17 turns to 5,
      // 8, and key 37, 38 turns to 41, 44.
      for (int c = 0; c < 54; ++c) t.f2l[n - 1][e][c] = front[turned[e]][turned[c]];
    }
  }
  // The other slots were filled from front itself, and the edit below changes only this copy, so
  // they keep the entry.
  t.f2l[3] = front;
  // Front-right pair sitting, turned, in the back-right slot solved before it.
  t.f2l[3][14][17] = -1;
}

void BuildCross(DerivedTables& t) {
  for (auto& row : t.cross) row.fill(-1);
  for (int k = 0; k < 92; ++k) t.cross[CrossKeys[k].Face][CrossKeys[k].WhiteEdge] = k;
}

}  // namespace

// If a builder throws, the exception reaches the caller and the next call builds again. A builder
// must not call Derived() or the accessors below, since re-entering call_once on the same flag can
// deadlock.
const DerivedTables& Derived() {
  static std::once_flag once;
  static DerivedTables tables;
  std::call_once(once, [] {
    BuildOll(tables);
    BuildPll(tables);
    BuildF2L(tables);
    BuildCross(tables);
  });
  return tables;
}

const std::array<OllRow, 232>& OLL_Capsules() { return Derived().oll; }
const std::array<PllRow, 88>& PLL_Capsules() { return Derived().pll; }

// at() throws for a slot outside 0 to 3. Indexes into the returned map are the caller's to keep
// within 0 to 53.
const F2LSlotMap& F2LSlotTable(int slot) { return Derived().f2l.at(slot); }

int CrossCase(int Face, int WhiteEdge) {
  if (Face < 0 || Face >= 16 || WhiteEdge < 0 || WhiteEdge >= 54) return -1;
  return Derived().cross[Face][WhiteEdge];
}

}  // namespace Brevik::Constants
