/*
 * Lays a cube state out as 20 bytes and applies the key mixing that MixerDecoder undoes. A
 * PieceState is packed here field by field, while a ColourNet is first turned into its piece form
 * by BluetoothDecoder. Both give a plain packet, which Mix can then tag and ToBase64 can turn into
 * text.
 */
#include "device/packet_encoder.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "base/base64.h"
#include "device/bluetooth_decoder.h"
#include "device/mix_key.h"

namespace device {
namespace {

// A value of 16 or more would spill into the neighbouring nibble or out of the byte, so it is
// refused rather than masked. `what` names the field in the message.
std::uint8_t CheckedNibble(std::uint8_t value, const char* what) {
  if (value > 0x0F) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(value) +
                                " does not fit a nibble");
  }
  return value;
}

// Slot pairs, high nibble first, into consecutive bytes from `out`.
void PackNibbles(std::span<const std::uint8_t> values, const char* what,
                 std::span<std::uint8_t> out) {
  // Reads two slots per step, so the count must be even, as 8 and 12 are. Ids 1 and 2 become 0x12.
  for (std::size_t slot = 0; slot < values.size(); slot += 2) {
    out[slot / 2] = static_cast<std::uint8_t>(CheckedNibble(values[slot], what) << 4 |
                                              CheckedNibble(values[slot + 1], what));
  }
}

}  // namespace

StatePacket PacketEncoder::Encode(const PieceState& state) {
  StatePacket packet{};
  const std::span<std::uint8_t> bytes(packet);
  PackNibbles(state.cornerIds, "corner id", bytes.subspan(0, 4));
  PackNibbles(state.cornerOrientations, "corner orientation", bytes.subspan(4, 4));
  PackNibbles(state.edgeIds, "edge id", bytes.subspan(8, 6));
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    const std::uint8_t orientation = state.edgeOrientations[slot];
    // Checked before the subtraction below, which leaves one bit only for 1 and 2.
    if (orientation != 1 && orientation != 2) {
      throw std::invalid_argument("edge orientation " + std::to_string(orientation) +
                                  " is neither 1 nor 2");
    }
    // Slot 0 is the top bit of byte 14 and slot 8 the top bit of byte 15, so slot 11 is 0x10 there
    // and the low four bits stay 0. The OR relies on the packet starting zeroed.
    packet[14 + slot / 8] |= static_cast<std::uint8_t>((orientation - 1) << (7 - slot % 8));
  }
  packet[16] = state.spare[0];
  packet[17] = state.spare[1];
  return packet;
}

StatePacket PacketEncoder::Encode(const ColourNet& net) {
  const PieceForm form = BluetoothDecoder::converseToAssembleType(net);
  StatePacket packet{};
  std::copy(form.begin(), form.end(), packet.begin());
  return packet;
}

StatePacket PacketEncoder::Mix(const StatePacket& plain, std::uint8_t offsets) {
  const std::size_t lo = offsets & 0x0F, hi = offsets >> 4;
  StatePacket mixed{};
  // Stops before byte 18: the plain packet's last two bytes are dropped, and the tag and offsets
  // are stored unmixed so that a reader can find them.
  for (std::size_t i = 0; i < kMixTagIndex; ++i) {
    mixed[i] = static_cast<std::uint8_t>(plain[i] + kMixKey[i + lo] + kMixKey[i + hi]);
  }
  mixed[kMixTagIndex] = kMixTag;
  mixed[kMixOffsetsIndex] = offsets;
  return mixed;
}

std::string PacketEncoder::ToBase64(const StatePacket& packet) {
  return base::Base64Encode(std::span<const std::uint8_t>(packet));
}

}  // namespace device
