/*
 * Recovers a state packet by subtracting the two key bytes that mixing added to each byte, and
 * prints a stored sample as a self-test.
 */
#include "device/mixer_decoder.h"

#include <iostream>

#include "device/mix_key.h"

namespace device {
namespace {

// The solved packet's piece form plus 00 00, mixed with lo 3 and hi 9.
constexpr StatePacket kSample = {0x0F, 0x26, 0xC3, 0xC5, 0xB5, 0x10, 0x96, 0xCF, 0x63, 0xC3,
                                 0x78, 0x9A, 0x52, 0x6A, 0xB1, 0x5B, 0x25, 0xD0, 0xA7, 0x93};

}  // namespace

std::optional<StatePacket> MixerDecoder::CubeDataMixDecoder(std::span<const std::uint8_t> mixData) {
  // The size is tested first, so a short or empty span is rejected before byte 18 is read.
  if (mixData.size() != kStatePacketSize || mixData[kMixTagIndex] != kMixTag) return std::nullopt;
  const std::uint8_t offsets = mixData[kMixOffsetsIndex];
  const std::size_t lo = offsets & 0x0F, hi = offsets >> 4;
  StatePacket plain{};
  for (std::size_t i = 0; i < kMixedBytes; ++i) {
    // The cast wraps mod 256: sample byte 0 is 0x0F - 0x07 - 0xF6 = -238, which becomes 18. The
    // largest key index is 18 + 15 = 33, inside the 36-byte key.
    plain[i] = static_cast<std::uint8_t>(mixData[i] - kMixKey[i + lo] - kMixKey[i + hi]);
  }
  return plain;
}

std::optional<StatePacket> MixerDecoder::CubeDataMixDecoderTest(
    std::span<const std::uint8_t> mixData) const {
  return CubeDataMixDecoder(mixData);
}

void MixerDecoder::Main() { Main(std::cout); }

void MixerDecoder::Main(std::ostream& out) {
  const auto plain = MixerDecoder().CubeDataMixDecoderTest(kSample);
  for (const std::uint8_t byte : plain.value_or(StatePacket{})) out << unsigned{byte} << ", ";
  out << '\n';
  out.flush();
}

}  // namespace device
