#pragma once
// The fixed-size shapes the smart cube's state travels in: the 20-byte state
// packet, its 16-byte piece form, and the colour net (element 0 unused, then
// the 54 stickers in facelet order U R F D L B).

#include <array>
#include <cstddef>
#include <cstdint>

namespace device {

inline constexpr std::size_t kStatePacketSize = 20;
inline constexpr std::size_t kPieceFormSize = 16;
inline constexpr std::size_t kColourNetSize = 55;

using StatePacket = std::array<std::uint8_t, kStatePacketSize>;
using PieceForm = std::array<std::uint8_t, kPieceFormSize>;
using ColourNet = std::array<std::int32_t, kColourNetSize>;

inline constexpr int kCornerSlots = 8;
inline constexpr int kEdgeSlots = 12;

}  // namespace device
