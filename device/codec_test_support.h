#pragma once
// Shared fixtures of the codec's tests and benchmark: known packets, packets
// from hex text and random piece states.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "device/packet_encoder.h"

namespace device::testdata {

// "12 34 AB" -> {0x12, 0x34, 0xAB}; blanks are ignored.
inline std::vector<std::uint8_t> Hex(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c != ' ') digits += c;
  }
  if (digits.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

inline StatePacket Packet(std::string_view text) {
  const auto bytes = Hex(text);
  if (bytes.size() > kStatePacketSize) throw std::invalid_argument("packet too long");
  StatePacket packet{};
  std::copy(bytes.begin(), bytes.end(), packet.begin());
  return packet;
}

inline constexpr std::string_view kSolvedHex = "12 34 56 78 33 33 33 33 12 34 56 78 9A BC 00 00";
// The solved cube after one clockwise R turn.
inline constexpr std::string_view kAfterRHex = "12 73 56 84 33 11 33 11 12 37 56 C4 9A B8 00 00";
inline constexpr std::string_view kAfterRFacelets =
    "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB";

// Valid ids and orientations, pieces repeated at random, spare bytes random.
inline PieceState RandomPieceState(base::RandomSource& random) {
  const auto draw = [&random](std::uint64_t count) {
    return static_cast<std::uint8_t>(random.Next(count) + 1);
  };
  PieceState state;
  for (int slot = 0; slot < kCornerSlots; ++slot) {
    state.cornerIds[slot] = draw(8);
    state.cornerOrientations[slot] = draw(3);
  }
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    state.edgeIds[slot] = draw(12);
    state.edgeOrientations[slot] = draw(2);
  }
  for (auto& byte : state.spare) byte = static_cast<std::uint8_t>(random.Next(256));
  return state;
}

}  // namespace device::testdata
