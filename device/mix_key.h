#pragma once
// The key the state packet is mixed with. The mixing only obfuscates the
// packet on the air; it is not encryption. A physical cube mixes with its
// vendor's own key, which must be put here to read its packets; these values
// are ours and match the virtual cube only. They are 36 distinct bytes spread
// over the whole range, so an off-by-one index or a lost wrap-around shows in
// the tests.

#include <array>
#include <cstddef>
#include <cstdint>

namespace device {

inline constexpr std::size_t kMixKeySize = 36;

inline constexpr std::array<std::uint8_t, kMixKeySize> kMixKey = {
    0x53, 0xB4, 0xB1, 0x07, 0x5F, 0x04, 0x9A, 0x6E, 0xC1, 0xF6, 0x93, 0x69,
    0xB3, 0x14, 0x1C, 0x6D, 0x09, 0xE8, 0xDC, 0x0E, 0x06, 0x4B, 0xA5, 0xC9,
    0x7F, 0x17, 0xCA, 0xFB, 0x05, 0x51, 0x1F, 0x36, 0x92, 0x26, 0xF5, 0x88,
};

// Byte 18 of a mixed packet; byte 19 then holds the two key offsets.
inline constexpr std::uint8_t kMixTag = 0xA7;
inline constexpr std::size_t kMixTagIndex = 18;
inline constexpr std::size_t kMixOffsetsIndex = 19;
// Bytes 0 .. kMixedBytes-1 of a tagged packet carry the key offsets.
inline constexpr std::size_t kMixedBytes = 19;

}  // namespace device
