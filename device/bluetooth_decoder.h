#pragma once
// Converts the smart cube's state packet to a colour net and a colour net back
// to the packet's piece form. Stateless: every member is static and pure apart
// from writing into the net it is handed.
//
// Packet layout (nibble pairs high nibble first): bytes 0-3 corner ids of
// slots 0-7 (1-8), bytes 4-7 corner orientations (1-3), bytes 8-13 edge ids of
// slots 0-11 (1-12), byte 14 edge flags of slots 0-7 (bit 7 = slot 0), byte 15
// bits 7-4 edge flags of slots 8-11; a set flag means edge orientation 2.
// Bytes 16-19 are not read here.
//
// A corner's orientation names the face its first (yellow or white) sticker
// lies on: 3 U or D, 1 F or B, 2 L or R. An edge's orientation 1 puts its first
// sticker on the slot's reference face (U or D, or F or B for the middle
// layer), 2 on the other face.
//
// Slots: corners 0-7 = DFL DBL DBR DFR UFL ULB UBR URF; edges 0-11 = DF DL DB
// DR FL BL BR FR UF UL UB UR. Centres of every decoded net: U white, R orange,
// F blue, D yellow, L red, B green.

#include <cstdint>
#include <span>

#include "device/state_packet.h"

namespace device {

class BluetoothDecoder {
 public:
  static constexpr std::int32_t YELLOW = 1;
  static constexpr std::int32_t BLUE = 2;
  static constexpr std::int32_t RED = 3;
  static constexpr std::int32_t GREEN = 4;
  static constexpr std::int32_t ORANGE = 5;
  static constexpr std::int32_t WHITE = 6;

  // Marker for a piece id or orientation that cannot be read from a net.
  static constexpr int kUnreadable = 255;

  // Status values of the writers.
  static constexpr int kWritten = 0;
  static constexpr int kBadCornerOrientation = 1;
  static constexpr int kBadCornerId = 2;
  static constexpr int kBadEdgeOrientation = 3;
  static constexpr int kBadEdgeId = 4;

  // Packet to colour net. 55 zeros when the length is not 20 or any corner id,
  // corner orientation or edge id is out of range. Repeated pieces and
  // impossible twists are not checked: they show as such in the net.
  static ColourNet ConverseToPaperType(std::span<const std::uint8_t> cubeOutputDataDebug);

  // Writers. Each validates id and orientation first (id before orientation)
  // and writes nothing on a non-zero status; then checks every cell index
  // against `cube` and throws std::out_of_range, with `cube` unchanged, if one
  // lies outside it.
  static int ConverseAngleSetXfirst(std::span<std::int32_t> cube, int id, int orientation, int p1,
                                    int p2, int p3);
  static int ConverseAngleSetYfirst(std::span<std::int32_t> cube, int id, int orientation, int p1,
                                    int p2, int p3);
  static int ConverseAngleSetSingleXfirst(std::span<std::int32_t> cube, int orientation, int p1,
                                          int p2, int p3, int c1, int c2, int c3);
  static int ConverseAngleSetSingleYfirst(std::span<std::int32_t> cube, int orientation, int p1,
                                          int p2, int p3, int c1, int c2, int c3);
  static int ConverseLineSet(std::span<std::int32_t> cube, int id, int orientation, int p1, int p2);
  static int ConverseLineSetSingle(std::span<std::int32_t> cube, int orientation, int p1, int p2,
                                   int c1, int c2);

  // Four-cycle of cells: the value of a1 moves to a2, a2 to a3, a3 to a4, a4
  // to a1. All four are read first, then written in the order a2, a3, a4, a1,
  // so repeated indexes give a defined result (the last write wins). Throws
  // std::out_of_range, with `cube` unchanged, for an index outside it.
  static void ConverseChangeFaceAgain(std::span<std::int32_t> cube, int a1, int a2, int a3, int a4);

  // Colour net to piece form (bytes 0-15 of a packet). Reads only the 48
  // non-centre cells; a piece it cannot read is packed as the marker 255,
  // which smears into neighbouring nibbles and flags exactly as the shifts
  // and ORs make it. Throws std::out_of_range for a net shorter than 55.
  static PieceForm converseToAssembleType(std::span<const std::int32_t> cubePaper);

  // Corner id 1-8 from which colours occur among the three, or 255.
  static int converseAssembleAngle(int faceX, int faceY, int faceZ);
  // Corner orientation: 1, 2 or 3 for the first of X, Y, Z holding yellow,
  // else the first holding white, else 255.
  static int converseAssembleAngleFace(int faceX, int faceY, int faceZ);
  static bool converseAssembleAngleContains(int faceX, int faceY, int faceZ, int color);
  // Edge id 1-12 for the exact colour pair in either order, or 255.
  static int converseAssembleLine(int faceZ, int faceNotZ);
  // Edge orientation: the first of yellow, white, blue, green held by either
  // cell decides, 1 when faceZ holds it, else 2; 255 when none is held.
  static int converseAssembleLineFace(int faceZ, int faceNotZ);
  static bool converseAssembleLineContains(int faceZ, int faceNotZ, int color);
};

}  // namespace device
