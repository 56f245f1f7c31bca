#include "platform/virtual_cube.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/random.h"
#include "device/bluetooth_decoder.h"
#include "device/codec_test_support.h"
#include "device/mix_key.h"
#include "device/mixer_decoder.h"
#include "testing/colour_net.h"
#include "testing/cube_simulator.h"

namespace platform {
namespace {

std::string Decoded(const VirtualCube& cube) {
  return testkit::ColourNetToFacelets(device::BluetoothDecoder::ConverseToPaperType(cube.Packet()));
}

void ExpectLikeSimulator(const std::string& moves) {
  VirtualCube cube;
  cube.Turn(moves);
  EXPECT_EQ(Decoded(cube), testkit::ApplyMoves(moves)) << moves;
}

TEST(VirtualCubeTest, EveryFaceAndItsInverseMatchTheSimulator) {
  for (const char* move :
       {"U", "R", "F", "D", "L", "B", "U'", "R'", "F'", "D'", "L'", "B'", "u", "rr", "F2", "B2'"}) {
    ExpectLikeSimulator(move);
  }
}

TEST(VirtualCubeTest, RandomTextsMatchTheSimulator) {
  base::RandomSource random(7);
  for (int i = 0; i < 1000; ++i) ExpectLikeSimulator(testkit::RandomMoves(random, 25));
}

TEST(VirtualCubeTest, KnownPacketAfterASexyMove) {
  VirtualCube cube;
  cube.Turn("R U R' U'");
  const device::StatePacket packet = cube.Packet();
  EXPECT_EQ(std::vector<std::uint8_t>(packet.begin(), packet.begin() + 16),
            device::testdata::Hex("12 38 57 64 33 32 33 21 12 34 56 7B 9A C8 00 00"));
  EXPECT_EQ(packet[18], 0);
  EXPECT_EQ(packet[19], 0);
  cube.Turn("U R U' R'");
  EXPECT_TRUE(cube.IsSolved());
}

TEST(VirtualCubeTest, MixedPacketsDemixToThePlainOne) {
  base::RandomSource random(11);
  base::RandomSource moves(12);
  VirtualCube cube;
  for (int i = 0; i < 200; ++i) {
    cube.Turn(testkit::RandomMoves(moves, 3));
    const device::StatePacket plain = cube.Packet();
    ASSERT_NE(plain[device::kMixTagIndex], device::kMixTag);
    const auto demixed = device::MixerDecoder::CubeDataMixDecoder(cube.MixedPacket(random));
    ASSERT_TRUE(demixed.has_value());
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 18, demixed->begin()));
  }
}

TEST(VirtualCubeTest, ABadTextChangesNothing) {
  VirtualCube cube;
  for (const char* text : {"R X", "2R", "R3", "R-"}) {
    EXPECT_THROW(cube.Turn(text), std::invalid_argument) << text;
    EXPECT_TRUE(cube.IsSolved());
  }
  int quarterTurns = 0;
  cube.Turn("R2 u", [&] { ++quarterTurns; });
  EXPECT_EQ(quarterTurns, 5);
}

}  // namespace
}  // namespace platform
