/*
 * Checks de-mixing from several sides: against the mixing formula itself, against
 * PacketEncoder::Mix, and against the printed sample. The loops run through all 256 offset bytes,
 * so each pairing of the two nibbles is met. Packet content comes from one generator with a fixed
 * seed in the fixture, so a failure can be repeated. Inputs with a wrong size or tag must give no
 * packet at all.
 */
#include "device/mixer_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "base/random.h"
#include "device/codec_test_support.h"
#include "device/mix_key.h"
#include "device/packet_encoder.h"

namespace device {
namespace {

class MixerDecoderTest : public ::testing::Test {
 protected:
  // A tagged packet with random content.
  StatePacket RandomTagged(std::uint8_t offsets) {
    StatePacket packet{};
    for (auto& byte : packet) byte = static_cast<std::uint8_t>(random_.Next(256));
    // The tag and offsets go in after the random fill, which would otherwise overwrite them.
    packet[kMixTagIndex] = kMixTag;
    packet[kMixOffsetsIndex] = offsets;
    return packet;
  }

  base::RandomSource random_{404};
};

// The set drops duplicates, so its size equals the key size only if no byte repeats. The two
// bounds make sure that both small and large key bytes occur, so that sums with and without a
// wrap-around are exercised.
TEST_F(MixerDecoderTest, KeyIsDistinctBytesOverTheWholeRange) {
  const std::set<int> values(kMixKey.begin(), kMixKey.end());
  EXPECT_EQ(values.size(), kMixKeySize);
  EXPECT_LT(*values.begin(), 32);
  EXPECT_GT(*values.rbegin(), 224);
}

TEST_F(MixerDecoderTest, UndoesTheKeyOffsetsForEveryOffsetByte) {
  for (int offsets = 0; offsets < 256; ++offsets) {
    const StatePacket input = RandomTagged(static_cast<std::uint8_t>(offsets));
    const StatePacket before = input;
    const auto plain = MixerDecoder::CubeDataMixDecoder(input);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(input, before);
    const int lo = offsets & 0x0F, hi = offsets >> 4;
    for (int i = 0; i < 19; ++i) {
      // Adds the key bytes back rather than repeating the decoder's subtraction. The sum is formed
      // in int, at most 3 * 255 = 765, and reduced mod 256 once.
      EXPECT_EQ((int{(*plain)[i]} + kMixKey[i + lo] + kMixKey[i + hi]) % 256, input[i])
          << "offsets " << offsets << " byte " << i;
    }
    EXPECT_EQ((*plain)[19], 0);
    EXPECT_EQ(MixerDecoder().CubeDataMixDecoderTest(input), plain);
  }
}

TEST_F(MixerDecoderTest, OffsetNibblesCommuteAndBytesStayApart) {
  for (int offsets = 0; offsets < 256; ++offsets) {
    const StatePacket input = RandomTagged(static_cast<std::uint8_t>(offsets));
    const auto plain = MixerDecoder::CubeDataMixDecoder(input);
    StatePacket swapped = input;
    // Swaps the nibbles, for example 0x93 to 0x39. Both key bytes are subtracted, so their order
    // must not matter.
    swapped[19] = static_cast<std::uint8_t>((offsets & 0x0F) << 4 | offsets >> 4);
    EXPECT_EQ(MixerDecoder::CubeDataMixDecoder(swapped), plain) << offsets;

    const int i = static_cast<int>(random_.Next(19));
    const auto delta = static_cast<std::uint8_t>(1 + random_.Next(255));
    StatePacket changed = input;
    // Adding a delta to one mixed byte must add the same delta to that plain byte, mod 256, and
    // leave the others as they were.
    changed[i] = static_cast<std::uint8_t>(changed[i] + delta);
    // Changing byte 18 destroys the tag, and the decoder then returns nothing to compare.
    if (i == kMixTagIndex) continue;  // no longer tagged
    StatePacket expected = *plain;
    expected[i] = static_cast<std::uint8_t>(expected[i] + delta);
    EXPECT_EQ(MixerDecoder::CubeDataMixDecoder(changed), expected) << offsets << " byte " << i;
  }
}

TEST_F(MixerDecoderTest, OnlyTaggedTwentyBytePacketsAreDemixed) {
  std::vector<std::uint8_t> tagged21(21, 0x11), tagged19(19, 0x11);
  tagged21[18] = kMixTag;
  // Covers the empty input, lengths one below and one above 20, and 20-byte packets whose byte 18
  // is not the tag; 0xA6 misses it by one.
  const std::vector<std::vector<std::uint8_t>> passThrough = {{},
                                                              tagged19,
                                                              tagged21,
                                                              std::vector<std::uint8_t>(20, 0xA6),
                                                              std::vector<std::uint8_t>(20, 0)};
  for (const auto& packet : passThrough) {
    EXPECT_EQ(MixerDecoder::CubeDataMixDecoder(packet), std::nullopt)
        << testing::PrintToString(packet);
    EXPECT_EQ(MixerDecoder().CubeDataMixDecoderTest(packet), std::nullopt);
  }
}

TEST_F(MixerDecoderTest, DemixingTheMixedPacketGivesItBack) {
  for (int offsets = 0; offsets < 256; ++offsets) {
    StatePacket plain = PacketEncoder::Encode(testdata::RandomPieceState(random_));
    const auto back = MixerDecoder::CubeDataMixDecoder(
        PacketEncoder::Mix(plain, static_cast<std::uint8_t>(offsets)));
    ASSERT_TRUE(back.has_value());
    // Only the first 18 bytes can come back. Mix replaces byte 18 with the tag, which de-mixes to
    // the tag minus two key bytes: for offsets 0x93 that is 0xA7 - 0x4B - 0xFB, or 97 mod 256, not
    // the plain 0.
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 18, back->begin())) << offsets;
    EXPECT_EQ((*back)[19], 0);
  }
}

TEST_F(MixerDecoderTest, MainPrintsTheDemixedSample) {
  testing::internal::CaptureStdout();
  MixerDecoder::Main();
  const std::string line = testing::internal::GetCapturedStdout();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.back(), '\n');
  // rfind with position 0 can match only at the start, so this is a prefix test on the first 18
  // values. The 19th is left out, being the de-mixed tag.
  EXPECT_EQ(
      line.rfind("18, 52, 86, 120, 51, 51, 51, 51, 18, 52, 86, 120, 154, 188, 0, 0, 0, 0, ", 0), 0u)
      << line;
  EXPECT_TRUE(line.ends_with(", 0, \n")) << line;
  std::istringstream in(line);
  int values = 0;
  for (std::string item; std::getline(in, item, ',');) {
    // The text after the last comma is a space and a newline; std::stoi would throw on it.
    if (item.find_first_not_of(" \n") == std::string::npos) continue;
    const int value = std::stoi(item);
    EXPECT_TRUE(value >= 0 && value <= 255) << item;
    ++values;
  }
  EXPECT_EQ(values, 20);
}

}  // namespace
}  // namespace device
