#pragma once
// Undoes the obfuscation of a tagged state packet: byte 18 is 0xA7, the low
// nibble of byte 19 is the key offset lo and its high nibble hi, and every
// byte i of 0-18 was offset by key[i + lo] + key[i + hi] (mod 256). The key is
// device/mix_key.h. Stateless.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>

#include "device/state_packet.h"

namespace device {

class MixerDecoder {
 public:
  // The de-mixed packet (byte 18 de-mixed like the others, byte 19 zero), or
  // nothing when the input is not a 20-byte packet tagged at byte 18: such a
  // packet passes through as it is. The input is never modified.
  static std::optional<StatePacket> CubeDataMixDecoder(std::span<const std::uint8_t> mixData);
  // The same, as an instance member.
  std::optional<StatePacket> CubeDataMixDecoderTest(std::span<const std::uint8_t> mixData) const;

  // Self-test: de-mixes a stored sample on a new instance and prints its 20
  // bytes as one line of decimals, each followed by ", ".
  static void Main();
  static void Main(std::ostream& out);
};

}  // namespace device
