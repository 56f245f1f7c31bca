/*
 * Pins the packet layout with known states and then follows a packet through mixing, Base64 and
 * back to a colour net. SolvedState is the starting point that the layout and rejection tests
 * alter. Expected packets are written as hex text, which Packet turns into bytes.
 */
#include "device/packet_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "base/base64.h"
#include "device/bluetooth_decoder.h"
#include "device/codec_test_support.h"
#include "device/mixer_decoder.h"
#include "testing/colour_net.h"
#include "testing/cube_simulator.h"

namespace device {
namespace {

using testdata::Packet;

// Each slot holds its own piece, ids counting from 1. Orientation 3 for corners and 1 for edges
// make the bytes 33 and the edge bits 0.
PieceState SolvedState() {
  PieceState state;
  for (int slot = 0; slot < kCornerSlots; ++slot) {
    state.cornerIds[slot] = static_cast<std::uint8_t>(slot + 1);
    state.cornerOrientations[slot] = 3;
  }
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    state.edgeIds[slot] = static_cast<std::uint8_t>(slot + 1);
    state.edgeOrientations[slot] = 1;
  }
  return state;
}

TEST(PacketEncoderTest, PacksSlotsHighNibbleFirst) {
  PieceState state = SolvedState();
  EXPECT_EQ(PacketEncoder::Encode(state), Packet(testdata::kSolvedHex));

  // The state after R: corners DBR DFR UBR URF hold 7 3 2 8 turned, edges
  // DR BR FR UR hold 12 4 8 3, all in orientation 1.
  state.cornerIds = {1, 2, 7, 3, 5, 6, 8, 4};
  state.cornerOrientations = {3, 3, 1, 1, 3, 3, 1, 1};
  state.edgeIds = {1, 2, 3, 7, 5, 6, 12, 4, 9, 10, 11, 8};
  // The 0xA7 lands in byte 16, not in the tag position 18, which stays 0.
  state.spare = {0xA7, 0x5C};
  EXPECT_EQ(PacketEncoder::Encode(state),
            Packet(std::string(testdata::kAfterRHex) + "A7 5C 00 00"));

  // Values that no real cube has must still be packed as given. Corner id 0 turns the first byte
  // into 10, orientation 15 in slot 6 gives F3, and edge id 13 in slot 11 gives BD.
  state = SolvedState();
  state.cornerIds[1] = 0;
  state.cornerOrientations[6] = 15;
  state.edgeIds[11] = 13;
  // Slots 0 and 7 are the two ends of byte 14, giving 81; slot 8 starts byte 15, giving 80.
  state.edgeOrientations[0] = state.edgeOrientations[7] = state.edgeOrientations[8] = 2;
  EXPECT_EQ(PacketEncoder::Encode(state),
            Packet("10 34 56 78 33 33 33 F3 12 34 56 78 9A BD 81 80"));
}

TEST(PacketEncoderTest, RejectsValuesThatDoNotFit) {
  // 16 is the smallest value that does not fit a nibble. Edge orientations fail on both sides of
  // their range, with 0 and 3.
  const std::function<void(PieceState&)> spoil[] = {
      [](PieceState& s) { s.cornerIds[7] = 16; },
      [](PieceState& s) { s.cornerOrientations[0] = 200; },
      [](PieceState& s) { s.edgeIds[4] = 16; },
      [](PieceState& s) { s.edgeOrientations[11] = 0; },
      [](PieceState& s) { s.edgeOrientations[3] = 3; },
  };
  for (const auto& change : spoil) {
    // A fresh solved state each time, so that a single bad value causes the throw.
    PieceState state = SolvedState();
    change(state);
    EXPECT_THROW(PacketEncoder::Encode(state), std::invalid_argument);
  }
}

TEST(PacketEncoderTest, NetEncodesAsItsPieceFormAndFourZeros) {
  const ColourNet net = testkit::FaceletsToColourNet(testkit::ApplyMoves("R"));
  EXPECT_EQ(PacketEncoder::Encode(net), Packet(std::string(testdata::kAfterRHex) + "00 00 00 00"));
}

// The whole road of a report: text, bytes, de-mixed packet, colour net.
TEST(PacketEncoderTest, MixedPacketSurvivesTheBase64Road) {
  const StatePacket plain = Packet(testdata::kAfterRHex);
  // The facelets must be the same for each offset byte, since mixing may not alter the cube state.
  for (int offsets = 0; offsets < 256; ++offsets) {
    const StatePacket mixed = PacketEncoder::Mix(plain, static_cast<std::uint8_t>(offsets));
    const auto bytes = base::Base64Decode(PacketEncoder::ToBase64(mixed));
    // Base64Decode returns a variant; this makes sure it holds bytes before std::get, which would
    // throw otherwise.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(bytes));
    const auto demixed =
        MixerDecoder::CubeDataMixDecoder(std::get<std::vector<std::uint8_t>>(bytes));
    ASSERT_TRUE(demixed.has_value()) << offsets;
    EXPECT_EQ(testkit::ColourNetToFacelets(BluetoothDecoder::ConverseToPaperType(*demixed)),
              testdata::kAfterRFacelets)
        << offsets;
  }
}

}  // namespace
}  // namespace device
