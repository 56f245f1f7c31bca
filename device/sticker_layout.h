#pragma once
// The facts both packet converters read, the library's and the plain one kept
// for comparison: each piece's stickers, the net cells of every slot in the
// packet's and the final frame, and the rules that read a piece off its
// cells. The library turns the rules into lookup tables; the plain build
// reads them as they are.

#include <array>
#include <initializer_list>

#include "device/bluetooth_decoder.h"

namespace device::sticker_layout {

using D = BluetoothDecoder;

constexpr int Y = D::YELLOW, B = D::BLUE, R = D::RED, G = D::GREEN, O = D::ORANGE, W = D::WHITE;

// Stickers of each piece, first sticker first; row 0 is unused so the id
// indexes the table directly.
constexpr std::array<std::array<int, 3>, 9> kCornerColours = {{
    {0, 0, 0},
    {Y, B, R},
    {Y, R, G},
    {Y, G, O},
    {Y, O, B},
    {W, R, B},
    {W, G, R},
    {W, O, G},
    {W, B, O},
}};
constexpr std::array<std::array<int, 2>, 13> kEdgeColours = {{
    {0, 0},
    {Y, B},
    {Y, R},
    {Y, G},
    {Y, O},
    {B, R},
    {G, R},
    {G, O},
    {B, O},
    {W, B},
    {W, R},
    {W, G},
    {W, O},
}};

// Which sticker goes to p1, p2, p3 for orientations 1, 2, 3. The two writer
// kinds serve corner slots of opposite handedness, so they differ for the
// turned orientations.
using StickerOrder = std::array<std::array<int, 3>, 3>;
constexpr StickerOrder kXfirstOrder = {{{2, 0, 1}, {1, 2, 0}, {0, 1, 2}}};
constexpr StickerOrder kYfirstOrder = {{{1, 2, 0}, {2, 0, 1}, {0, 1, 2}}};

// Decoding writes in a frame turned a quarter about the U-D axis against the
// final one; the cycles below turn the whole net into the final frame.
enum class Writer { kXfirst, kYfirst };
struct CornerCells {
  Writer writer;
  int p1, p2, p3;
};
constexpr std::array<CornerCells, kCornerSlots> kCornerWriteCells = {{
    {Writer::kXfirst, 34, 43, 54},
    {Writer::kYfirst, 36, 52, 18},
    {Writer::kXfirst, 30, 16, 27},
    {Writer::kYfirst, 28, 25, 45},
    {Writer::kYfirst, 1, 48, 37},
    {Writer::kXfirst, 3, 12, 46},
    {Writer::kYfirst, 9, 21, 10},
    {Writer::kXfirst, 7, 39, 19},
}};
constexpr std::array<std::array<int, 2>, kEdgeSlots> kEdgeWriteCells = {{
    {31, 44},
    {35, 53},
    {33, 17},
    {29, 26},
    {40, 51},
    {15, 49},
    {13, 24},
    {42, 22},
    {4, 38},
    {2, 47},
    {6, 11},
    {8, 20},
}};
struct CentreCell {
  int cell, colour;
};
constexpr std::array<CentreCell, 6> kIntermediateCentres = {{
    {32, Y},
    {41, B},
    {50, R},
    {14, G},
    {23, O},
    {5, W},
}};
constexpr std::array<std::array<int, 4>, 13> kFrameTurn = {{
    {1, 7, 9, 3},
    {4, 8, 6, 2},
    {37, 19, 10, 46},
    {38, 20, 11, 47},
    {39, 21, 12, 48},
    {40, 22, 13, 49},
    {41, 23, 14, 50},
    {42, 24, 15, 51},
    {43, 25, 16, 52},
    {44, 26, 17, 53},
    {45, 27, 18, 54},
    {34, 28, 30, 36},
    {31, 29, 33, 35},
}};

// kFinalCell[c]: where a sticker written at cell c ends up after the frame
// turn. Every cell is written once, so writing there directly gives the same
// net as writing in the intermediate frame and cycling afterwards.
constexpr std::array<int, kColourNetSize> kFinalCell = [] {
  std::array<int, kColourNetSize> where{};
  for (std::size_t cell = 0; cell < where.size(); ++cell) where[cell] = static_cast<int>(cell);
  for (const auto& cycle : kFrameTurn) {
    for (int& at : where) {
      for (int k = 0; k < 4; ++k) {
        if (at == cycle[k]) {
          at = cycle[(k + 1) % 4];
          break;
        }
      }
    }
  }
  return where;
}();

// The writing tables moved into the final frame.
struct CornerTarget {
  const StickerOrder* order;
  std::array<int, 3> cells;
};
constexpr std::array<CornerTarget, kCornerSlots> kCornerFinalCells = [] {
  std::array<CornerTarget, kCornerSlots> targets{};
  for (int slot = 0; slot < kCornerSlots; ++slot) {
    const CornerCells& at = kCornerWriteCells[slot];
    targets[slot] = {at.writer == Writer::kXfirst ? &kXfirstOrder : &kYfirstOrder,
                     {kFinalCell[at.p1], kFinalCell[at.p2], kFinalCell[at.p3]}};
  }
  return targets;
}();
constexpr std::array<std::array<int, 2>, kEdgeSlots> kEdgeFinalCells = [] {
  std::array<std::array<int, 2>, kEdgeSlots> targets{};
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    targets[slot] = {kFinalCell[kEdgeWriteCells[slot][0]], kFinalCell[kEdgeWriteCells[slot][1]]};
  }
  return targets;
}();

// Where each slot's stickers lie in the final frame: corners X (F/B face),
// Y (L/R face), Z (U/D face); edges Z (reference face) and N (the other).
constexpr std::array<std::array<int, 3>, kCornerSlots> kCornerReadCells = {{
    {25, 45, 28},
    {54, 43, 34},
    {52, 18, 36},
    {27, 16, 30},
    {19, 39, 7},
    {48, 37, 1},
    {46, 12, 3},
    {21, 10, 9},
}};
constexpr std::array<std::array<int, 2>, kEdgeSlots> kEdgeReadCells = {{
    {29, 26},
    {31, 44},
    {35, 53},
    {33, 17},
    {22, 42},
    {51, 40},
    {49, 15},
    {24, 13},
    {8, 20},
    {4, 38},
    {2, 47},
    {6, 11},
}};

// ---- Reading pieces from their colours ----
// The rules are written out once and baked into lookup tables over the codes
// 0-6, so reading a net costs no branches. Any value outside 1-6 reads like
// 0, "no colour".

constexpr int KnownColour(int colour) { return colour >= 1 && colour <= 6 ? colour : 0; }

constexpr bool Holds(std::initializer_list<int> cells, int colour) {
  for (const int cell : cells) {
    if (cell == colour) return true;
  }
  return false;
}

// By which colours occur, not where.
constexpr int CornerIdRule(int x, int y, int z) {
  const bool blue = Holds({x, y, z}, B), red = Holds({x, y, z}, R);
  if (Holds({x, y, z}, Y)) return blue ? (red ? 1 : 4) : (red ? 2 : 3);
  if (Holds({x, y, z}, W)) return blue ? (red ? 5 : 8) : (red ? 6 : 7);
  return D::kUnreadable;
}

// The first of X, Y, Z holding yellow, else the first holding white.
constexpr int CornerOrientationRule(int x, int y, int z) {
  for (const int colour : {Y, W}) {
    if (x == colour) return 1;
    if (y == colour) return 2;
    if (z == colour) return 3;
  }
  return D::kUnreadable;
}

// The exact pair in either order.
constexpr int EdgeIdRule(int z, int n) {
  for (int id = 1; id <= 12; ++id) {
    const auto& c = kEdgeColours[id];
    if ((z == c[0] && n == c[1]) || (z == c[1] && n == c[0])) return id;
  }
  return D::kUnreadable;
}

// The first reference colour either cell holds decides.
constexpr int EdgeOrientationRule(int z, int n) {
  for (const int colour : {Y, W, B, G}) {
    if (z == colour) return 1;
    if (n == colour) return 2;
  }
  return D::kUnreadable;
}

constexpr int kCodes = 7;

template <int (*Rule)(int, int, int)>
constexpr auto kCornerTable = [] {
  std::array<std::uint8_t, kCodes * kCodes * kCodes> table{};
  for (int x = 0; x < kCodes; ++x) {
    for (int y = 0; y < kCodes; ++y) {
      for (int z = 0; z < kCodes; ++z) table[(x * kCodes + y) * kCodes + z] = Rule(x, y, z);
    }
  }
  return table;
}();

template <int (*Rule)(int, int)>
constexpr auto kEdgeTable = [] {
  std::array<std::uint8_t, kCodes * kCodes> table{};
  for (int z = 0; z < kCodes; ++z) {
    for (int n = 0; n < kCodes; ++n) table[z * kCodes + n] = Rule(z, n);
  }
  return table;
}();

template <int (*Rule)(int, int, int)>
int ReadCorner(int x, int y, int z) {
  return kCornerTable<Rule>[(KnownColour(x) * kCodes + KnownColour(y)) * kCodes + KnownColour(z)];
}

template <int (*Rule)(int, int)>
int ReadEdge(int z, int n) {
  return kEdgeTable<Rule>[KnownColour(z) * kCodes + KnownColour(n)];
}

}  // namespace device::sticker_layout
