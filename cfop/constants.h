#pragma once
// Fixed data of the CFOP solver: sticker lists, the solved cube, the four
// stages' algorithm tables and the case tables derived from them.
//
// Sticker indexes: F 0-8, R 9-17, B 18-26, L 27-35, U 36-44, D 45-53, each
// face row by row. Side faces are seen from outside with U at the top; U is
// seen from above with R at the top of the picture, D from below with L at the
// top.

#include <array>
#include <cstdint>
#include <string_view>

namespace Brevik::Constants {

// Colour codes of the cross stage, by edge colour.
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kRed = 4;
inline constexpr int kOrange = 12;

struct CrossKey {
  int Face;       // colour code of the edge
  int WhiteEdge;  // sticker that shows the edge's white
};

struct F2LKey {
  int Edge;    // sticker showing the pair edge's first colour
  int Corner;  // sticker showing the pair corner's first colour
  bool operator==(const F2LKey&) const = default;
};

extern const std::array<std::string_view, 92> CrossAlgs;  // orange, green, blue, red; 23 each
extern const std::array<CrossKey, 92> CrossKeys;
extern const std::array<std::string_view, 383> F2L_Algs;
extern const std::array<F2LKey, 383> F2L_Keys;
extern const std::array<std::string_view, 58> OLL_Algs;  // case 7 is empty and unused
extern const std::array<std::string_view, 22> PLL_Algs;  // case 7 is empty: turn only

// The stages act on the first hit of a scan, so these orders are behaviour.
inline constexpr std::array<int, 24> EdgePositions = {
    1, 3, 5, 7, 10, 12, 14, 16, 19, 21, 23, 25, 28, 30, 32, 34, 37, 39, 41, 43, 46, 48, 50, 52};
inline constexpr std::array<int, 24> CornorPositions = {
    0, 2, 6, 8, 9, 11, 15, 17, 18, 20, 24, 26, 27, 29, 33, 35, 36, 38, 42, 44, 45, 47, 51, 53};
// Stickers of the eight edges outside the D layer.
inline constexpr std::array<int, 16> WhiteLessEdges = {1,  3,  5,  10, 12, 14, 19, 21,
                                                       23, 28, 30, 32, 37, 39, 41, 43};
// The twelve top-row side stickers, then the eight U stickers around the centre.
inline constexpr std::array<int, 20> YellowEdges = {0,  1,  2,  9,  10, 11, 18, 19, 20, 27,
                                                    28, 29, 36, 37, 38, 39, 41, 42, 43, 44};
inline constexpr std::string_view SolvedCube =
    "gggggggggooooooooobbbbbbbbbrrrrrrrrryyyyyyyyywwwwwwwww";

// Derived tables, computed once (thread-safely) on first use.

// Row 4c + r: the YellowEdges stickers that show yellow before case c's
// algorithm, relabelled for orientation r, solves them. Case 7's rows are 0.
using OllRow = std::array<int, 8>;
const std::array<OllRow, 232>& OLL_Capsules();

// Row 4c + p: the top-row side stickers grouped by colour (green, orange,
// blue, red) before pre-turn p (none, U, U2, U') and case c's algorithm.
using PllRow = std::array<std::array<int, 3>, 4>;
const std::array<PllRow, 88>& PLL_Capsules();

// Case table of one F2L slot: F2L_Algs index by (edge sticker, corner
// sticker), -1 where no algorithm applies. Slots 0..3 are OB, BR, RG, GO.
using F2LSlotMap = std::array<std::array<std::int16_t, 54>, 54>;
const F2LSlotMap& F2LSlotTable(int slot);

// CrossAlgs index for a key, -1 when the key has no entry.
int CrossCase(int Face, int WhiteEdge);

}  // namespace Brevik::Constants
