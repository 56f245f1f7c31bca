// The library's converters give exactly what the plain build gives, on
// seeded valid and broken packets and nets.
#include "device/plain/plain_decoder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/random.h"
#include "device/bluetooth_decoder.h"
#include "device/codec_test_support.h"
#include "device/packet_encoder.h"

namespace device {
namespace {

using D = BluetoothDecoder;
constexpr int kInputs = 3000;

std::vector<std::uint8_t> RandomBytes(base::RandomSource& random, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random.Next(256));
  return bytes;
}

// Valid packets, then the same with one byte overwritten (often a bad id or
// orientation), random bytes, and wrong lengths.
std::vector<std::vector<std::uint8_t>> Packets() {
  base::RandomSource random(4242);
  std::vector<std::vector<std::uint8_t>> packets;
  for (int i = 0; i < kInputs; ++i) {
    const StatePacket p = PacketEncoder::Encode(testdata::RandomPieceState(random));
    std::vector<std::uint8_t> packet(p.begin(), p.end());
    packets.push_back(packet);
    packet[random.Next(16)] = static_cast<std::uint8_t>(random.Next(256));
    packets.push_back(packet);
    packets.push_back(RandomBytes(random, kStatePacketSize));
  }
  for (const std::size_t size : {0, 1, 16, 19, 21, 40})
    packets.push_back(RandomBytes(random, size));
  return packets;
}

TEST(PlainDecoderTest, PacketsDecodeAsThePlainBuildDecodesThem) {
  int zeros = 0;
  for (const auto& packet : Packets()) {
    const ColourNet fast = D::ConverseToPaperType(packet);
    EXPECT_EQ(fast, plain::ConverseToPaperType(packet)) << testing::PrintToString(packet);
    zeros += fast == ColourNet{};
  }
  EXPECT_GT(zeros, kInputs);  // the broken ones really were refused
}

TEST(PlainDecoderTest, NetsReadAsThePlainBuildReadsThem) {
  base::RandomSource random(777);
  std::vector<std::vector<std::int32_t>> nets;
  for (int i = 0; i < kInputs; ++i) {
    const ColourNet n =
        D::ConverseToPaperType(PacketEncoder::Encode(testdata::RandomPieceState(random)));
    std::vector<std::int32_t> net(n.begin(), n.end());
    nets.push_back(net);
    // Codes outside 1..6 and stray colours.
    net[random.Next(kColourNetSize)] = static_cast<std::int32_t>(random.Next(12)) - 3;
    net[random.Next(kColourNetSize)] = static_cast<std::int32_t>(random.Next(7));
    nets.push_back(net);
    std::vector<std::int32_t> noise(kColourNetSize + random.Next(3));
    for (auto& cell : noise) cell = static_cast<std::int32_t>(random.Next(9)) - 1;
    nets.push_back(noise);
  }
  nets.push_back({-2147483647 - 1, 2147483647});
  nets.back().resize(kColourNetSize, 2147483647);
  // Values next to the bounds of 8-, 16- and 32-bit arithmetic, many of whose
  // low bits spell a colour, among valid colours.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t edgeValues[] = {
      kMin,  -2147483647, -65535, -65530, -32769, -32768, -32767,   -255,      -7,
      -1,    0,           7,      8,      255,    256,    257,      262,       32767,
      32768, 32769,       65535,  65536,  65537,  65542,  16777217, 2147483647};
  for (int i = 0; i < kInputs; ++i) {
    std::vector<std::int32_t> net(kColourNetSize);
    for (auto& cell : net) {
      cell = random.Next(2) == 0 ? static_cast<std::int32_t>(1 + random.Next(6))
                                 : edgeValues[random.Next(std::size(edgeValues))];
    }
    nets.push_back(net);
  }
  std::vector<std::int32_t> sentinels(kColourNetSize);
  for (std::size_t i = 0; i < sentinels.size(); ++i)
    sentinels[i] = static_cast<std::int32_t>(100 + i);
  nets.push_back(sentinels);
  nets.push_back(std::vector<std::int32_t>(kColourNetSize, 0));
  for (const auto& net : nets) {
    EXPECT_EQ(D::converseToAssembleType(net), plain::ConverseToAssembleType(net))
        << testing::PrintToString(net);
  }
  const std::vector<std::int32_t> shortNet(kColourNetSize - 1, 1);
  EXPECT_THROW(D::converseToAssembleType(shortNet), std::out_of_range);
  EXPECT_THROW(plain::ConverseToAssembleType(shortNet), std::out_of_range);
}

}  // namespace
}  // namespace device
