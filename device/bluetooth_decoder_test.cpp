/*
 * Checks the cube codec in both directions, packet to colour net and net to piece form, together
 * with the cell writers and colour readers it offers. Expected results come from hand-written
 * tables and from the cube simulator, whose sticker positions tell which cells belong to a slot,
 * so the geometry is not judged by the codec's own output alone. Many tests start from the solved
 * packet or net, change one nibble, flag or cell, decode, and read the result back. Nets hold
 * stickers in cells 1-54 while the simulator numbers them from 0, so the helpers shift by one.
 */
#include "device/bluetooth_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/random.h"
#include "device/codec_test_support.h"
#include "device/mixer_decoder.h"
#include "device/packet_encoder.h"
#include "testing/colour_net.h"
#include "testing/cube_simulator.h"

namespace device {
namespace {

using D = BluetoothDecoder;
using testdata::Packet;
// The decoder's answer to a packet it rejects, and also the blank starting point for heavily
// randomised nets.
constexpr ColourNet kZeroNet{};

// Built by the decoder under test, so tests that use it as a baseline lean on the solved-packet
// test, which compares the same net with independent facelets and centre colours.
ColourNet SolvedNet() { return D::ConverseToPaperType(Packet(testdata::kSolvedHex)); }

std::string Facelets(const ColourNet& net) { return testkit::ColourNetToFacelets(net); }

ColourNet NetOf(std::string_view facelets) { return testkit::FaceletsToColourNet(facelets); }

// Keeps only the leading bytes that a piece form holds, so comparisons made through it ignore
// packet bytes 16-19.
PieceForm FormOf(const StatePacket& packet) {
  PieceForm form{};
  std::copy_n(packet.begin(), form.size(), form.begin());
  return form;
}

// Sets the nibble of `slot` in the field that starts at `firstByte`.
void SetNibble(std::span<std::uint8_t> packet, int firstByte, int slot, int value) {
  // Two slots share a byte, the even one in the high nibble. With firstByte 4, slot 5 lands in the
  // low nibble of byte 6.
  std::uint8_t& byte = packet[firstByte + slot / 2];
  // The neighbour's nibble is masked and kept. `value` must fit in 0-15, because a larger one
  // would spill into the neighbour when the low nibble is set.
  byte =
      static_cast<std::uint8_t>(slot % 2 == 0 ? (byte & 0x0F) | value << 4 : (byte & 0xF0) | value);
}

// Builds a full packet from a 16-byte form, with `tail` filling bytes 16-19, so a test can vary
// the bytes that must not influence decoding.
StatePacket WithTail(const PieceForm& form, std::array<std::uint8_t, 4> tail) {
  StatePacket packet{};
  std::copy(form.begin(), form.end(), packet.begin());
  std::copy(tail.begin(), tail.end(), packet.begin() + 16);
  return packet;
}

// Tries each tail with each low nibble of byte 15. Neither carries a piece or a flag, so all nine
// packets must give the same solved net.
TEST(BluetoothDecoderTest, SolvedPacketIgnoresTailAndLowNibbleOfByte15) {
  const std::array<std::uint8_t, 4> tails[] = {
      {0, 0, 0, 0}, {0, 0, 0xA7, 0x5C}, {0xFF, 0xFF, 0xFF, 0xFF}};
  for (const auto& tail : tails) {
    for (const std::uint8_t lowNibble : {0x0, 0x5, 0xF}) {
      StatePacket packet = WithTail(FormOf(Packet(testdata::kSolvedHex)), tail);
      // The solved packet has 0 in byte 15, so the OR sets the low nibble exactly and leaves the
      // four edge flags in the high nibble clear.
      packet[15] |= lowNibble;
      const ColourNet net = D::ConverseToPaperType(packet);
      EXPECT_EQ(net[0], 0);
      EXPECT_EQ(Facelets(net), testkit::kSolvedFacelets) << int{tail[2]} << " " << int{lowNibble};
      // The expected form comes from the unmodified packet, so this also demands that the noise in
      // byte 15 does not come back when the net is read.
      EXPECT_EQ(D::converseToAssembleType(net), FormOf(Packet(testdata::kSolvedHex)));
    }
  }
  const ColourNet net = SolvedNet();
  // Each face takes nine cells in the order U R F D L B, so the centres sit at 5, 14, 23, 32, 41
  // and 50. Reading a net ignores them, which is why their colours are pinned here directly.
  for (const auto& [cell, colour] : std::map<int, int>{{5, D::WHITE},
                                                       {14, D::ORANGE},
                                                       {23, D::BLUE},
                                                       {32, D::YELLOW},
                                                       {41, D::RED},
                                                       {50, D::GREEN}}) {
    EXPECT_EQ(net[cell], colour) << cell;
  }
}

TEST(BluetoothDecoderTest, OneFaceTurnMatchesTheSimulator) {
  const std::string afterR = testkit::ApplyMoves("R");
  // Ties the stored facelets to the simulator before the stored packet is tried. In that packet
  // byte 1 is 0x73: slot 2 (DBR) now holds piece 7 from UBR, and slot 3 (DFR) holds piece 3 from
  // DBR.
  ASSERT_EQ(afterR, testdata::kAfterRFacelets);
  const StatePacket packet = Packet(testdata::kAfterRHex);
  EXPECT_EQ(Facelets(D::ConverseToPaperType(packet)), afterR);
  EXPECT_EQ(D::converseToAssembleType(NetOf(afterR)), FormOf(packet));
}

// Any state the simulator reaches reads as a valid piece form that decodes
// back to the same stickers.
TEST(BluetoothDecoderTest, SimulatedCubesRoundTripThroughThePieceForm) {
  base::RandomSource random(61);
  for (int i = 0; i < 300; ++i) {
    const std::string facelets = testkit::ApplyMoves(testkit::RandomMoves(random, 25));
    const PieceForm form = D::converseToAssembleType(NetOf(facelets));
    // A form with an unreadable id would decode to zeros and fail the comparison below, so this
    // one round trip also proves the form valid. The tail values are arbitrary.
    const ColourNet back = D::ConverseToPaperType(WithTail(form, {1, 2, 0xA7, 4}));
    ASSERT_EQ(Facelets(back), facelets) << i;
  }
}

// Hand-checked pairs: a packet (16 bytes) and the solved net with some cells
// changed go into each other; an unreadable piece packs into nibbles that
// decode to zeros.
TEST(BluetoothDecoderTest, KnownPacketsAndNets) {
  constexpr int Y = D::YELLOW, B = D::BLUE, R = D::RED, G = D::GREEN, O = D::ORANGE;
  struct Case {
    const char* what;
    const char* form;
    std::map<int, int> cellsChanged;  // against the solved net
    bool decodes;                     // false: the form decodes to zeros
  };
  // In "corner 0 turn 1" yellow moves to cell 25 on F, as orientation 1 demands. In the swap,
  // cells 28 and 34 are not listed because yellow stays on D. A marker in an even slot spoils only
  // its own nibble (0xF2), but in an odd slot it fills the whole byte (0xFF). For edge 7 it also
  // sets byte 14 to 0x7F, raising the flags of slots 1-7.
  const Case cases[] = {
      {"solved", "12345678 33333333 123456789ABC 0000", {}, true},
      {"edge 0 flipped", "12345678 33333333 123456789ABC 8000", {{29, B}, {26, Y}}, true},
      {"corner 0 turn 1", "12345678 13333333 123456789ABC 0000", {{25, Y}, {28, R}, {45, B}}, true},
      {"corner 0 turn 2", "12345678 23333333 123456789ABC 0000", {{25, R}, {28, B}, {45, Y}}, true},
      {"corners 0, 1 swapped",
       "21345678 33333333 123456789ABC 0000",
       {{25, R}, {43, B}, {45, G}, {54, R}},
       true},
      {"corner 0 green", "F2345678 F3333333 123456789ABC 0000", {{25, G}, {45, G}, {28, G}}, false},
      {"corner 1 green", "FF345678 FF333333 123456789ABC 0000", {{54, G}, {43, G}, {34, G}}, false},
      {"edge 0 red-orange", "12345678 33333333 F23456789ABC 8000", {{29, R}, {26, O}}, false},
      {"edge 7 red-orange", "12345678 33333333 123456FF9ABC 7F00", {{24, R}, {13, O}}, false},
      {"edge 8 red-orange", "12345678 33333333 12345678FABC 0080", {{8, R}, {20, O}}, false},
  };
  for (const Case& c : cases) {
    ColourNet net = SolvedNet();
    for (const auto& [cell, colour] : c.cellsChanged) net[cell] = colour;
    const StatePacket packet = Packet(c.form);
    // Net to form is checked even for the rows that do not decode, since the exact smeared bytes
    // are part of the contract. The next check goes the other way and expects zeros for those
    // rows.
    EXPECT_EQ(D::converseToAssembleType(net), FormOf(packet)) << c.what;
    EXPECT_EQ(D::ConverseToPaperType(packet), c.decodes ? net : kZeroNet) << c.what;
  }
  // With no readable piece, every nibble and flag is set except the low nibble of byte 15, which
  // holds no flags, hence the final F0.
  EXPECT_EQ(D::converseToAssembleType(kZeroNet),
            FormOf(Packet("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF F0")));
}

// ---- Geometry, checked against the simulator's sticker positions ----------

using Vec3 = std::array<int, 3>;

// Determinant of three vectors: positive when a, b, c form a right-handed triple, negative when
// they form a left-handed one.
int Det(const Vec3& a, const Vec3& b, const Vec3& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
         a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Valid for cells 1-54 only: cell 25 gives 24 / 9 = 2, so F. Cell 0 would not fail but truncate to
// index 0 and read as U.
char FaceOf(int cell) { return "URFDLB"[(cell - 1) / 9]; }

// The net cells of the cubie at a position named by its faces ("DFL").
std::vector<int> CellsAt(std::string_view faces) {
  // x points to R, y to U, z to F.
  const std::map<char, std::pair<int, int>> axisAndSign = {
      {'U', {1, 1}}, {'R', {0, 1}}, {'F', {2, 1}}, {'D', {1, -1}}, {'L', {0, -1}}, {'B', {2, -1}}};
  // Axes the name leaves out stay 0, which tells edges from corners: "DFL" becomes (-1, -1, 1) and
  // "DF" becomes (0, -1, 1). The exact match below then picks only that cubie's stickers. An
  // unknown face letter makes at() throw.
  Vec3 position{};
  for (const char face : faces) {
    const auto [axis, sign] = axisAndSign.at(face);
    position[axis] = sign;
  }
  std::vector<int> cells;
  for (int i = 0; i < 54; ++i) {
    // The simulator's index i is net cell i + 1. Cells come out in ascending order, which is the
    // face order U R F D L B and not a turning order.
    if (testkit::StickerPlaceOf(i).position == position) cells.push_back(i + 1);
  }
  return cells;
}

// The corner's three cells in clockwise order seen from outside the cube.
std::vector<int> Clockwise(std::vector<int> cells) {
  const auto normal = [](int cell) { return testkit::StickerPlaceOf(cell - 1).normal; };
  // With x to R, y to U and z to F, normals in the order R, U, F have determinant 1 and run
  // counter-clockwise seen from outside, so a positive value means two cells must swap. The first
  // cell keeps its place, so the list starts at the lowest cell whatever its face. Needs exactly
  // three cells.
  if (Det(normal(cells[0]), normal(cells[1]), normal(cells[2])) > 0) std::swap(cells[1], cells[2]);
  return cells;
}

// Keeps the order of `cells`, so a clockwise cell list yields a clockwise colour list.
std::vector<int> ColoursAt(const ColourNet& net, const std::vector<int>& cells) {
  std::vector<int> colours;
  for (const int cell : cells) colours.push_back(net[cell]);
  return colours;
}

// Takes `a` by value because it is turned in place. Every cyclic shift is tried: {1, 2, 3} matches
// {3, 1, 2}, but the mirrored {1, 3, 2} never does. Two corner lists may start on different faces,
// so plain equality would be too strict. An empty `a` gives false.
bool IsRotationOf(std::vector<int> a, const std::vector<int>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a == b) return true;
    std::rotate(a.begin(), a.begin() + 1, a.end());
  }
  return false;
}

// Indexed by slot, in the packet's slot order. Piece ids start at 1, so piece p has its home at
// index p - 1. The edge names below follow the same rule.
const char* const kCornerNames[] = {"DFL", "DBL", "DBR", "DFR", "UFL", "ULB", "UBR", "URF"};
const char* const kEdgeNames[] = {"DF", "DL", "DB", "DR", "FL", "BL",
                                  "BR", "FR", "UF", "UL", "UB", "UR"};

TEST(BluetoothDecoderTest, ClockwiseOrderFollowsTheFaceletLayout) {
  // The normals of cells 9, 10 and 21 (U, R, F) have determinant -1, so no swap happens. This
  // settles the turning sense that the corner tests rely on.
  EXPECT_EQ(Clockwise(CellsAt("URF")), (std::vector<int>{9, 10, 21}));
}

// Any piece in any slot and orientation, the rest solved: only that slot's
// cells change, the first sticker lies on the face the orientation names, and
// the stickers keep the piece's turning sense.
TEST(BluetoothDecoderTest, CornersLandAsTheirOrientationSays) {
  const ColourNet solved = SolvedNet();
  // Indexed by orientation 1-3. Entry 0 is a placeholder, as no orientation has that value.
  const std::string_view faceOfOrientation[] = {"", "FB", "LR", "UD"};
  for (int slot = 0; slot < kCornerSlots; ++slot) {
    const std::vector<int> cells = Clockwise(CellsAt(kCornerNames[slot]));
    for (int piece = 1; piece <= 8; ++piece) {
      // The piece's colours as they stand in its own home slot, clockwise. They are the reference
      // for its turning sense wherever it is placed.
      const std::vector<int> home = ColoursAt(solved, Clockwise(CellsAt(kCornerNames[piece - 1])));
      const int first = piece <= 4 ? D::YELLOW : D::WHITE;
      for (int orientation = 1; orientation <= 3; ++orientation) {
        StatePacket packet = Packet(testdata::kSolvedHex);
        // The packet is rebuilt for every combination and only this slot changes, so a piece
        // placed away from home appears twice in it. The decoder accepts repeated pieces, which
        // lets each slot be tested alone.
        SetNibble(packet, 0, slot, piece);
        SetNibble(packet, 4, slot, orientation);
        const ColourNet net = D::ConverseToPaperType(packet);
        const std::string where = std::string(kCornerNames[slot]) + " piece " +
                                  std::to_string(piece) + " turn " + std::to_string(orientation);
        for (int cell = 1; cell <= 54; ++cell) {
          if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
            ASSERT_EQ(net[cell], solved[cell]) << where << " cell " << cell;
          } else if (net[cell] == first) {
            // This runs only on a cell that shows the first colour. The rotation check below
            // guarantees that there is one, so the check cannot be skipped unnoticed.
            EXPECT_NE(faceOfOrientation[orientation].find(FaceOf(cell)), std::string_view::npos)
                << where;
          }
        }
        // For piece 1 in slot 0 with orientation 1, cells 25, 28, 45 hold yellow, red, blue.
        // Turned twice, that becomes blue, yellow, red, the home order. A decoder that mirrored
        // the piece would fail here.
        EXPECT_TRUE(IsRotationOf(ColoursAt(net, cells), home)) << where;
        EXPECT_EQ(D::converseToAssembleType(net), FormOf(packet)) << where;
      }
    }
  }
}

TEST(BluetoothDecoderTest, EdgesLandAsTheirOrientationSays) {
  const ColourNet solved = SolvedNet();
  // Slots 4-7 form the middle layer and touch neither U nor D, so F or B is their reference face.
  // Each edge has exactly one cell on its reference pair, so if cells[0] is not on it, cells[1]
  // is.
  const auto referenceCell = [](int slot, const std::vector<int>& cells) {
    const std::string_view reference = slot >= 4 && slot < 8 ? "FB" : "UD";
    return reference.find(FaceOf(cells[0])) != std::string_view::npos ? cells[0] : cells[1];
  };
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    const std::vector<int> cells = CellsAt(kEdgeNames[slot]);
    for (int piece = 1; piece <= 12; ++piece) {
      const std::vector<int> home = CellsAt(kEdgeNames[piece - 1]);
      // The colour on the reference face at home: yellow for piece 1 (DF), blue for piece 5 (FL).
      const int first = solved[referenceCell(piece - 1, home)];
      for (int orientation = 1; orientation <= 2; ++orientation) {
        StatePacket packet = Packet(testdata::kSolvedHex);
        SetNibble(packet, 8, slot, piece);
        // Flags run from bit 7 downwards and continue in byte 15 after eight slots: slot 9 sets
        // 0x80 >> 1 = 0x40 in byte 15. The solved packet has no flags set, so orientation 1 needs
        // no clearing.
        if (orientation == 2) packet[14 + slot / 8] |= static_cast<std::uint8_t>(0x80 >> slot % 8);
        const ColourNet net = D::ConverseToPaperType(packet);
        const std::string where = std::string(kEdgeNames[slot]) + " piece " +
                                  std::to_string(piece) + " turn " + std::to_string(orientation);
        for (int cell = 1; cell <= 54; ++cell) {
          if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
            ASSERT_EQ(net[cell], solved[cell]) << where << " cell " << cell;
          }
        }
        const int reference = referenceCell(slot, cells);
        const int other = reference == cells[0] ? cells[1] : cells[0];
        // Only the first sticker is located here. The second is covered by the read-back below,
        // since an edge id needs the exact colour pair.
        EXPECT_EQ(net[orientation == 1 ? reference : other], first) << where;
        EXPECT_EQ(D::converseToAssembleType(net), FormOf(packet)) << where;
      }
    }
  }
}

// ---- Random packets and nets ----------------------------------------------

bool HasUnreadableId(const StatePacket& packet) {
  // These bytes hold the corner and edge ids, which reach at most 8 and 0xC, so a nibble of 0xF
  // can only come from a marker. Bytes 4-7 are left out, so the caller also relies on an
  // unreadable corner orientation coming with an unreadable id.
  for (const int byte : {0, 1, 2, 3, 8, 9, 10, 11, 12, 13}) {
    if ((packet[byte] >> 4) == 0xF || (packet[byte] & 0xF) == 0xF) return true;
  }
  return false;
}

TEST(BluetoothDecoderTest, RandomPacketsRoundTrip) {
  base::RandomSource random(5);
  for (int i = 0; i < 2000; ++i) {
    StatePacket packet = PacketEncoder::Encode(testdata::RandomPieceState(random));
    // Noise in the four bits that carry no flag. It is masked out of the expected form further
    // down.
    packet[15] |= static_cast<std::uint8_t>(random.Next(16));
    packet[18] = static_cast<std::uint8_t>(random.Next(256));
    packet[19] = static_cast<std::uint8_t>(random.Next(256));
    // Taken before the mixing step, because `packet` is then replaced by the de-mixed copy and
    // must still lead to these bytes.
    PieceForm expected = FormOf(packet);
    if (i % 2 == 1) {  // as the cube sends it: mixed on the air, de-mixed here
      const auto demixed = MixerDecoder::CubeDataMixDecoder(
          PacketEncoder::Mix(packet, static_cast<std::uint8_t>(random.Next(256))));
      ASSERT_TRUE(demixed.has_value()) << i;
      packet = *demixed;
    }
    const ColourNet net = D::ConverseToPaperType(packet);
    // Reading a net leaves the low nibble of byte 15 at 0, so the noise added above has to go
    // before comparing.
    expected[15] &= 0xF0;
    ASSERT_EQ(D::converseToAssembleType(net), expected) << i;
    const std::array<std::uint8_t, 4> tail = {static_cast<std::uint8_t>(random.Next(256)), 0, 0xA7,
                                              static_cast<std::uint8_t>(random.Next(256))};
    // The cleaned form with another tail must give the same net, so nothing in the masked nibble
    // or bytes 16-19 reached the stickers.
    ASSERT_EQ(D::ConverseToPaperType(WithTail(expected, tail)), net) << i;
  }
}

// Nets that no packet makes still read, with markers where a piece cannot be
// read; their form decodes to zeros exactly when a marker hit an id nibble,
// and otherwise reads back as itself.
TEST(BluetoothDecoderTest, ArbitraryNetsReadBackOrDecodeToZeros) {
  base::RandomSource random(77);
  // Works on its own copy of the net. Cells are drawn from 1-54, possibly repeatedly, and cell 0
  // is left alone. Values run from 0 to 7, so they include two that are no colour.
  const auto randomCells = [&random](ColourNet net, int count) {
    for (int i = 0; i < count; ++i)
      net[1 + random.Next(54)] = static_cast<std::int32_t>(random.Next(8));
    return net;
  };
  int zeros = 0, readable = 0;
  for (int i = 0; i < 3000; ++i) {
    // Even rounds scatter 200 draws over a blank net. Odd rounds disturb a solved one lightly: i %
    // 4 is then 1 or 3, so they make 2 or 4 draws. The mix supplies both unreadable and readable
    // nets.
    const ColourNet net =
        i % 2 == 0 ? randomCells(kZeroNet, 200) : randomCells(SolvedNet(), 1 + i % 4);
    const StatePacket packet = WithTail(D::converseToAssembleType(net), {7, 7, 7, 7});
    const ColourNet decoded = D::ConverseToPaperType(packet);
    if (HasUnreadableId(packet)) {
      ++zeros;
      ASSERT_EQ(decoded, kZeroNet) << i;
    } else {
      ++readable;
      // Only the forms are compared, not the nets. Colours that make no real piece can still be
      // read as one, such as three yellows as corner 3, and decoding then paints that piece's true
      // colours.
      ASSERT_EQ(D::converseToAssembleType(decoded), FormOf(packet)) << i;
    }
    ColourNet otherCentres = net;
    for (const int cell : {0, 5, 14, 23, 32, 41, 50})
      otherCentres[cell] = static_cast<std::int32_t>(random.Next(8));
    // Cell 0 and the six centres were overwritten with random values, and the form must not
    // notice.
    ASSERT_EQ(D::converseToAssembleType(otherCentres), FormOf(packet)) << i;
  }
  // Lower limits on both counts, so that the test cannot pass with one of its two branches hardly
  // tried.
  EXPECT_GT(zeros, 100);
  EXPECT_GT(readable, 100);
}

TEST(BluetoothDecoderTest, BadLengthsAndBadPiecesDecodeToZeros) {
  const StatePacket solved = Packet(testdata::kSolvedHex);
  // 0x33 gives id 3 or orientation 3 in every field, all within range, so the 19- and 21-byte
  // packets can be refused only for their length. The 20 zero bytes have the right length but
  // invalid ids.
  std::vector<std::vector<std::uint8_t>> bad = {{},
                                                std::vector<std::uint8_t>(19, 0x33),
                                                std::vector<std::uint8_t>(21, 0x33),
                                                std::vector<std::uint8_t>(20, 0)};
  struct Field {
    int firstByte, slots;
    std::vector<int> badValues;
  };
  // For each field, the bad values are the one just below the range, the one just above it and the
  // largest a nibble can hold. Corner ids 1-8 give 0, 9 and 15.
  const Field fields[] = {{0, 8, {0, 9, 15}}, {4, 8, {0, 4, 15}}, {8, 12, {0, 13, 15}}};
  for (const Field& field : fields) {
    for (int slot = 0; slot < field.slots; ++slot) {
      for (const int value : field.badValues) {
        std::vector<std::uint8_t> packet(solved.begin(), solved.end());
        SetNibble(packet, field.firstByte, slot, value);
        bad.push_back(packet);
      }
    }
  }
  for (const auto& packet : bad) {
    // The whole net must be zero even when only the last slot is bad, so a partly filled net is
    // never returned.
    EXPECT_EQ(D::ConverseToPaperType(packet), kZeroNet) << testing::PrintToString(packet);
  }

  // Eight copies of corner 1, all with orientation 3, form an impossible cube of valid fields. It
  // must decode, with the colours of DFL showing in every corner.
  const ColourNet allCornerOnes =
      D::ConverseToPaperType(Packet("11 11 11 11 33 33 33 33 12 34 56 78 9A BC 00 00"));
  const ColourNet solvedNet = SolvedNet();
  for (const char* corner : kCornerNames) {
    EXPECT_TRUE(IsRotationOf(ColoursAt(allCornerOnes, Clockwise(CellsAt(corner))),
                             ColoursAt(solvedNet, Clockwise(CellsAt("DFL")))))
        << corner;
  }
  // The count starts at cell 1 because cell 0 is not a sticker and stays 0 in a decoded net.
  EXPECT_EQ(std::count(allCornerOnes.begin() + 1, allCornerOnes.end(), 0), 0);
}

// ---- Building blocks -------------------------------------------------------

ColourNet Sentinels() {
  // Values 100-154 differ from every colour the tests write and from each other, so a stray write
  // or a moved cell shows up in a comparison of the whole net.
  ColourNet net{};
  for (std::size_t i = 0; i < net.size(); ++i) net[i] = static_cast<std::int32_t>(100 + i);
  return net;
}

TEST(BluetoothDecoderTest, WritersReportStatusAndWriteOnlyOnSuccess) {
  using Call = std::function<int(std::span<std::int32_t>)>;
  struct Case {
    const char* what;
    Call call;
    int status;
    std::map<int, int> written;
  };
  // Rows with both a bad id and a bad orientation expect the id's status, which pins the order of
  // checks. The single writers get colours 7, 8, 9 so that each can be followed: orientation 1
  // puts the first colour on p2 in the X writer but on p3 in the Y writer, and orientation 2 the
  // reverse.
  const Case cases[] = {
      {"X id 0", [](auto c) { return D::ConverseAngleSetXfirst(c, 0, 0, 1, 2, 3); }, 2, {}},
      {"X id 9", [](auto c) { return D::ConverseAngleSetXfirst(c, 9, 3, 1, 2, 3); }, 2, {}},
      {"X turn 0", [](auto c) { return D::ConverseAngleSetXfirst(c, 1, 0, 1, 2, 3); }, 1, {}},
      {"Y turn 4", [](auto c) { return D::ConverseAngleSetYfirst(c, 8, 4, 1, 2, 3); }, 1, {}},
      {"Y id 0", [](auto c) { return D::ConverseAngleSetYfirst(c, 0, 4, 1, 2, 3); }, 2, {}},
      {"X single turn 4",
       [](auto c) { return D::ConverseAngleSetSingleXfirst(c, 4, 1, 2, 3, 7, 8, 9); },
       1,
       {}},
      {"Y single turn 0",
       [](auto c) { return D::ConverseAngleSetSingleYfirst(c, 0, 1, 2, 3, 7, 8, 9); },
       1,
       {}},
      {"edge id 13", [](auto c) { return D::ConverseLineSet(c, 13, 3, 1, 2); }, 4, {}},
      {"edge id 0", [](auto c) { return D::ConverseLineSet(c, 0, 1, 1, 2); }, 4, {}},
      {"edge turn 0", [](auto c) { return D::ConverseLineSet(c, 1, 0, 1, 2); }, 3, {}},
      {"edge single turn 3",
       [](auto c) { return D::ConverseLineSetSingle(c, 3, 1, 2, 7, 8); },
       3,
       {}},
      // The write rules: which sticker each orientation puts where.
      {"X single 1",
       [](auto c) { return D::ConverseAngleSetSingleXfirst(c, 1, 1, 2, 3, 7, 8, 9); },
       0,
       {{1, 9}, {2, 7}, {3, 8}}},
      {"X single 2",
       [](auto c) { return D::ConverseAngleSetSingleXfirst(c, 2, 1, 2, 3, 7, 8, 9); },
       0,
       {{1, 8}, {2, 9}, {3, 7}}},
      {"X single 3",
       [](auto c) { return D::ConverseAngleSetSingleXfirst(c, 3, 1, 2, 3, 7, 8, 9); },
       0,
       {{1, 7}, {2, 8}, {3, 9}}},
      {"Y single 1",
       [](auto c) { return D::ConverseAngleSetSingleYfirst(c, 1, 1, 2, 3, 7, 8, 9); },
       0,
       {{1, 8}, {2, 9}, {3, 7}}},
      {"Y single 2",
       [](auto c) { return D::ConverseAngleSetSingleYfirst(c, 2, 1, 2, 3, 7, 8, 9); },
       0,
       {{1, 9}, {2, 7}, {3, 8}}},
      {"X corner 6",
       [](auto c) { return D::ConverseAngleSetXfirst(c, 6, 3, 4, 5, 6); },
       0,
       {{4, D::WHITE}, {5, D::GREEN}, {6, D::RED}}},
      {"edge 7 flipped",
       [](auto c) { return D::ConverseLineSet(c, 7, 2, 9, 8); },
       0,
       {{9, D::ORANGE}, {8, D::GREEN}}},
      {"edge single",
       [](auto c) { return D::ConverseLineSetSingle(c, 1, 9, 8, 7, 6); },
       0,
       {{9, 7}, {8, 6}}},
  };
  for (const Case& c : cases) {
    ColourNet net = Sentinels();
    EXPECT_EQ(c.call(net), c.status) << c.what;
    ColourNet expected = Sentinels();
    for (const auto& [cell, colour] : c.written) expected[cell] = colour;
    // Compares every cell, so a write outside the listed ones fails, and so does any write
    // alongside a non-zero status.
    EXPECT_EQ(net, expected) << c.what;
  }
}

TEST(BluetoothDecoderTest, CellIndexOutsideTheNetThrowsBeforeAnyWrite) {
  using Call = std::function<void(std::span<std::int32_t>, int bad, int position)>;
  // Puts `bad` in argument position 0..n-1 of the cell indexes, 1 2 3 4 elsewhere.
  const auto at = [](int bad, int position, int index) {
    // With bad 55 at position 1, a three-cell writer gets the indexes 1, 55, 3.
    return position == index ? bad : index + 1;
  };
  struct Case {
    const char* what;
    int cells;
    Call call;
  };
  // Ids and orientations are all valid here. Otherwise a writer would return its status before it
  // reached the index check, and nothing would be thrown.
  const Case cases[] = {
      {"AngleSetXfirst", 3,
       [&](auto c, int b, int p) {
         D::ConverseAngleSetXfirst(c, 1, 1, at(b, p, 0), at(b, p, 1), at(b, p, 2));
       }},
      {"AngleSetYfirst", 3,
       [&](auto c, int b, int p) {
         D::ConverseAngleSetYfirst(c, 1, 2, at(b, p, 0), at(b, p, 1), at(b, p, 2));
       }},
      {"SingleXfirst", 3,
       [&](auto c, int b, int p) {
         D::ConverseAngleSetSingleXfirst(c, 3, at(b, p, 0), at(b, p, 1), at(b, p, 2), 1, 2, 3);
       }},
      {"SingleYfirst", 3,
       [&](auto c, int b, int p) {
         D::ConverseAngleSetSingleYfirst(c, 1, at(b, p, 0), at(b, p, 1), at(b, p, 2), 1, 2, 3);
       }},
      {"LineSet", 2,
       [&](auto c, int b, int p) { D::ConverseLineSet(c, 12, 2, at(b, p, 0), at(b, p, 1)); }},
      {"LineSetSingle", 2,
       [&](auto c, int b, int p) {
         D::ConverseLineSetSingle(c, 1, at(b, p, 0), at(b, p, 1), 5, 6);
       }},
      {"ChangeFaceAgain", 4,
       [&](auto c, int b, int p) {
         D::ConverseChangeFaceAgain(c, at(b, p, 0), at(b, p, 1), at(b, p, 2), at(b, p, 3));
       }},
  };
  for (const Case& c : cases) {
    for (int position = 0; position < c.cells; ++position) {
      // Covers both sides of the range: 55 is the first index past the net, and the far values
      // would expose a check that handles only the nearest ones.
      for (const int bad : {-1, -1000, 55, 1 << 30}) {
        ColourNet net = Sentinels();
        EXPECT_THROW(c.call(net, bad, position), std::out_of_range) << c.what << " " << bad;
        // Matters most when the bad index comes last: a writer that checked each cell just before
        // writing it would already have changed the earlier ones.
        EXPECT_EQ(net, Sentinels()) << c.what << " " << bad << " at " << position;
      }
      // In a span of five cells, 1-4 are valid and 5 is the first outside. A check against the
      // usual 55 cells would let it through, so this shows that the limit comes from the span
      // itself.
      std::array<std::int32_t, 5> shortNet = {9, 9, 9, 9, 9};
      EXPECT_THROW(c.call(shortNet, 5, position), std::out_of_range) << c.what;
      EXPECT_EQ(shortNet, (std::array<std::int32_t, 5>{9, 9, 9, 9, 9})) << c.what;
    }
  }
  const ColourNet net = SolvedNet();
  // A correct net cut by one cell: index 54 is then outside, so the length alone causes the throw.
  EXPECT_THROW(D::converseToAssembleType(std::span(net).first(54)), std::out_of_range);
}

TEST(BluetoothDecoderTest, FourCycleWithRepeatedCellsIsDefinedByItsWriteOrder) {
  ColourNet net = Sentinels();  // net[i] = 100 + i
  D::ConverseChangeFaceAgain(net, 1, 2, 3, 4);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array{net[1], net[2], net[3], net[4]}), (std::array{104, 101, 102, 103}));
  net = Sentinels();
  // Reads 101 102 101 103, then writes a2 = 101, a3 = 102, a4 = 101, a1 = 103.
  D::ConverseChangeFaceAgain(net, 1, 2, 1, 3);
  // Cell 1 is both a1 and a3, so it is written twice. The later 103 replaces 102, and the old
  // value of cell 2 is lost.
  EXPECT_EQ((std::array{net[1], net[2], net[3]}), (std::array{103, 101, 101}));
}

TEST(BluetoothDecoderTest, ReadsPiecesByTheirColours) {
  constexpr int Y = D::YELLOW, B = D::BLUE, R = D::RED, G = D::GREEN, O = D::ORANGE, W = D::WHITE;
  struct Case {
    const char* what;
    int value, expected;
  };
  // Corner reading is lenient: three yellows give 3 and yellow-blue-blue gives 4, though neither
  // is a real corner, so an id does not prove that the colours fit. Edge reading wants an exact
  // pair, so red-red gives 255. When two deciding colours meet, priority and not position settles
  // the orientation: white-blue-yellow gives 3 because yellow goes before white.
  const Case cases[] = {
      {"angle YBR", D::converseAssembleAngle(Y, B, R), 1},
      {"angle RYB", D::converseAssembleAngle(R, Y, B), 1},
      {"angle YYY", D::converseAssembleAngle(Y, Y, Y), 3},
      {"angle YBB", D::converseAssembleAngle(Y, B, B), 4},
      {"angle WBO", D::converseAssembleAngle(O, W, B), 8},
      {"angle WGR", D::converseAssembleAngle(G, R, W), 6},
      {"angle RGO", D::converseAssembleAngle(R, G, O), 255},
      {"angle face Y at Y", D::converseAssembleAngleFace(B, Y, R), 2},
      {"angle face Y before W", D::converseAssembleAngleFace(W, B, Y), 3},
      {"angle face W", D::converseAssembleAngleFace(R, B, W), 3},
      {"angle face none", D::converseAssembleAngleFace(R, G, O), 255},
      {"line BY", D::converseAssembleLine(B, Y), 1},
      {"line YB", D::converseAssembleLine(Y, B), 1},
      {"line OW", D::converseAssembleLine(O, W), 12},
      {"line RR", D::converseAssembleLine(R, R), 255},
      {"line RO", D::converseAssembleLine(R, O), 255},
      {"line face BY", D::converseAssembleLineFace(B, Y), 2},
      {"line face GO", D::converseAssembleLineFace(G, O), 1},
      {"line face RB", D::converseAssembleLineFace(R, B), 2},
      {"line face YY", D::converseAssembleLineFace(Y, Y), 1},
      {"line face blue before green", D::converseAssembleLineFace(G, B), 2},
      {"line face white before blue", D::converseAssembleLineFace(B, W), 2},
      {"line face RO", D::converseAssembleLineFace(R, O), 255},
      {"angle contains", D::converseAssembleAngleContains(R, G, O, O), true},
      {"angle lacks", D::converseAssembleAngleContains(R, G, O, W), false},
      {"line contains", D::converseAssembleLineContains(R, G, R), true},
      {"line lacks", D::converseAssembleLineContains(R, G, B), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

}  // namespace
}  // namespace device
