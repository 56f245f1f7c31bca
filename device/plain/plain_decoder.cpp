// The packet codec's two converters as they stood before their speed work:
// kept unchanged so that tests and benchmarks can hold the library's
// converters against them, input for input.

#include "device/plain/plain_decoder.h"

#include <array>
#include <stdexcept>
#include <string>

#include "device/bluetooth_decoder.h"
#include "device/sticker_layout.h"

namespace device::plain {
namespace {

using namespace sticker_layout;  // the pieces' facts, shared with the library

int Nibble(std::span<const std::uint8_t> packet, int firstByte, int slot) {
  const int byte = packet[firstByte + slot / 2];
  return slot % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

int EdgeOrientation(std::span<const std::uint8_t> packet, int slot) {
  const int byte = packet[14 + slot / 8];
  return 1 + ((byte >> (7 - slot % 8)) & 1);
}

// Packs two slot values into a byte, high nibble first, as 8-bit arithmetic
// does it: a 255 marker spills over its neighbour.
std::uint8_t PackPair(int high, int low) {
  return static_cast<std::uint8_t>(((high << 4) | low) & 0xFF);
}

// Edge flags, first slot in the highest bit used; a 255 marker ORs in 0x7F.
std::uint8_t PackFlags(std::span<const int> orientations) {
  int byte = 0;
  for (const int orientation : orientations)
    byte = ((byte << 1) & 0xFF) | ((orientation >> 1) & 0x7F);
  return static_cast<std::uint8_t>(byte);
}

}  // namespace

ColourNet ConverseToPaperType(std::span<const std::uint8_t> packet) {
  ColourNet net{};
  if (packet.size() != kStatePacketSize) return net;
  for (const auto& centre : kIntermediateCentres) net[kFinalCell[centre.cell]] = centre.colour;
  for (int slot = 0; slot < kCornerSlots; ++slot) {
    const int id = Nibble(packet, 0, slot), orientation = Nibble(packet, 4, slot);
    if (id < 1 || id > 8 || orientation < 1 || orientation > 3) return ColourNet{};
    const auto& at = kCornerFinalCells[slot];
    const auto& pick = (*at.order)[orientation - 1];
    for (int k = 0; k < 3; ++k) net[at.cells[k]] = kCornerColours[id][pick[k]];
  }
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    const int id = Nibble(packet, 8, slot);
    if (id < 1 || id > 12) return ColourNet{};
    const int flipped = EdgeOrientation(packet, slot) - 1;  // as an index, without a branch
    const auto& at = kEdgeFinalCells[slot];
    net[at[0]] = kEdgeColours[id][flipped];
    net[at[1]] = kEdgeColours[id][1 - flipped];
  }
  return net;
}

PieceForm ConverseToAssembleType(std::span<const std::int32_t> net) {
  if (net.size() < kColourNetSize) {
    throw std::out_of_range("colour net of " + std::to_string(net.size()) + " elements, needs " +
                            std::to_string(kColourNetSize));
  }
  std::array<int, kCornerSlots> cornerIds{}, cornerTurns{};
  for (int slot = 0; slot < kCornerSlots; ++slot) {
    const auto& at = kCornerReadCells[slot];
    cornerIds[slot] = ReadCorner<CornerIdRule>(net[at[0]], net[at[1]], net[at[2]]);
    cornerTurns[slot] = ReadCorner<CornerOrientationRule>(net[at[0]], net[at[1]], net[at[2]]);
  }
  std::array<int, kEdgeSlots> edgeIds{}, edgeTurns{};
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    const auto& at = kEdgeReadCells[slot];
    edgeIds[slot] = ReadEdge<EdgeIdRule>(net[at[0]], net[at[1]]);
    edgeTurns[slot] = ReadEdge<EdgeOrientationRule>(net[at[0]], net[at[1]]);
  }
  PieceForm form{};
  for (int i = 0; i < 4; ++i) {
    form[i] = PackPair(cornerIds[2 * i], cornerIds[2 * i + 1]);
    form[4 + i] = PackPair(cornerTurns[2 * i], cornerTurns[2 * i + 1]);
  }
  for (int i = 0; i < 6; ++i) form[8 + i] = PackPair(edgeIds[2 * i], edgeIds[2 * i + 1]);
  const std::span<const int> flags(edgeTurns);
  form[14] = PackFlags(flags.first(8));
  form[15] = static_cast<std::uint8_t>((PackFlags(flags.subspan(8)) << 4) & 0xFF);
  return form;
}

}  // namespace device::plain
