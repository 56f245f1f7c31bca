#pragma once
// Builds state packets: packs a cube state or a colour net, and mixes a plain
// packet with the key of device/mix_key.h the way the cube does (an
// obfuscation, not encryption). Also gives a packet's Base64 text form, as a
// characteristic-change report carries it. Stateless.

#include <array>
#include <cstdint>
#include <string>

#include "device/state_packet.h"

namespace device {

// Which piece sits in each slot and how it is turned, in the packet's own
// slot numbering and conventions: corner ids 1-8 and orientations 1-3, edge
// ids 1-12 and orientations 1-2. `spare` becomes bytes 16-17.
struct PieceState {
  std::array<std::uint8_t, kCornerSlots> cornerIds{};
  std::array<std::uint8_t, kCornerSlots> cornerOrientations{};
  std::array<std::uint8_t, kEdgeSlots> edgeIds{};
  std::array<std::uint8_t, kEdgeSlots> edgeOrientations{};
  std::array<std::uint8_t, 2> spare{};
};

class PacketEncoder {
 public:
  // Packs `state`; bytes 18-19 are 0, so a plain packet never carries the mix
  // tag. Any nibble value 0-15 is packed as given, valid or not (nothing checks
  // twist or permutation); a value above 15, or an edge orientation other
  // than 1 or 2, throws std::invalid_argument.
  static StatePacket Encode(const PieceState& state);
  // The net's piece form followed by 00 00 00 00.
  static StatePacket Encode(const ColourNet& net);
  // Mixes bytes 0-17 of `plain` with key offsets lo = offsets & 0x0F and
  // hi = offsets >> 4, then tags byte 18 and stores `offsets` in byte 19.
  static StatePacket Mix(const StatePacket& plain, std::uint8_t offsets);
  // Base64 text of a packet.
  static std::string ToBase64(const StatePacket& packet);
};

}  // namespace device
