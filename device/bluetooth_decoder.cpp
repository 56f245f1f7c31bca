#include "device/bluetooth_decoder.h"

#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "device/sticker_layout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace device {
namespace {

// Calls f(std::integral_constant<int, i>) for i = 0..N-1, unrolled, so that
// table reads indexed by i fold into constants.
template <int N, typename F>
void ForEachIndex(F&& f) {
  [&]<int... I>(std::integer_sequence<int, I...>) { (f(std::integral_constant<int, I>{}), ...); }
  (std::make_integer_sequence<int, N>{});
}

using namespace sticker_layout;  // the pieces' facts, shared with the plain converters

// ---- Reading a whole net ----
// Cells are first narrowed to 3-bit codes, 16 per step: a value in 1-6 stays,
// a lower one becomes 0 and a higher one 7, both read as "no colour". A
// slot's table index is then its cells' codes side by side, three bits each.

constexpr int kNetCodes = 8;

// Cells 0..54 as 3-bit codes.
using Codes = std::array<std::uint8_t, kColourNetSize>;
void ReadCodes(std::span<const std::int32_t> net, Codes& codes) {
#if defined(__SSE2__)
  // Saturating packs keep 1-6, take what lies below to 0 and what lies above
  // to at least 7; the minimum brings that to 7.
  const auto step = [&](std::size_t first) {
    const auto load = [&](std::size_t k) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(net.data() + first + k));
    };
    const __m128i low = _mm_packs_epi32(load(0), load(4));
    const __m128i high = _mm_packs_epi32(load(8), load(12));
    const __m128i bytes = _mm_min_epu8(_mm_packus_epi16(low, high), _mm_set1_epi8(kNetCodes - 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(codes.data() + first), bytes);
  };
  step(0);
  step(16);
  step(32);
  step(kColourNetSize - 16);  // the last seven cells, overlapping the step before
  // Keeps the codes in memory: without it the compiler spills the whole
  // vector again for every byte it reads.
  __asm__("" : "+m"(codes));
#else
  for (std::size_t cell = 0; cell < kColourNetSize; ++cell) {
    codes[cell] = static_cast<std::uint8_t>(KnownColour(net[cell]));
  }
#endif
}

constexpr std::size_t CornerIndex(unsigned x, unsigned y, unsigned z) {
  return (x * kNetCodes + y) * kNetCodes + z;
}
constexpr std::size_t EdgeIndex(unsigned z, unsigned n) { return z * kNetCodes + n; }

// What a slot's reading adds to the form, by the slot's table index. Every
// nibble and flag of the form is an OR of shifted, byte-masked slot values,
// so each slot's share can be placed on its own and the shares ORed.
// Corners by the slot's parity, placed in bytes 0 and 4 and shifted to the
// slot's byte pair on reading: the id's bits that fall inside its byte, and
// the orientation's 32 places up.
constexpr auto kCornerPlaced = [] {
  std::array<std::array<std::uint64_t, kNetCodes * kNetCodes * kNetCodes>, 2> placed{};
  for (int parity = 0; parity < 2; ++parity) {
    const int shift = parity == 0 ? 4 : 0;
    for (int x = 0; x < kNetCodes; ++x) {
      for (int y = 0; y < kNetCodes; ++y) {
        for (int z = 0; z < kNetCodes; ++z) {
          const int cx = KnownColour(x), cy = KnownColour(y), cz = KnownColour(z);
          const std::uint64_t id = CornerIdRule(cx, cy, cz);
          const std::uint64_t orientation = CornerOrientationRule(cx, cy, cz);
          placed[parity][CornerIndex(x, y, z)] =
              ((id << shift) & 0xFF) | ((orientation << shift) & 0xFF) << 32;
        }
      }
    }
  }
  return placed;
}();
// Edges by slot, placed in bytes 8-15 of the form as bits 0-63: the id's bits
// in its byte and the flag bit (a 255 marker's 0x7F) in byte 14 or 15, each
// as far as it stays inside its byte.
constexpr auto kEdgePlaced = [] {
  std::array<std::array<std::uint64_t, kNetCodes * kNetCodes>, kEdgeSlots> placed{};
  for (int slot = 0; slot < kEdgeSlots; ++slot) {
    for (int z = 0; z < kNetCodes; ++z) {
      for (int n = 0; n < kNetCodes; ++n) {
        const int cz = KnownColour(z), cn = KnownColour(n);
        const std::uint64_t id = EdgeIdRule(cz, cn);
        const std::uint64_t flag = (EdgeOrientationRule(cz, cn) >> 1) & 0x7F;
        const std::uint64_t idByte = (id << (slot % 2 == 0 ? 4 : 0)) & 0xFF;
        const std::uint64_t flagByte =
            slot < 8 ? (flag << (7 - slot)) & 0xFF : (flag << (15 - slot)) & 0xF0;
        const int flagShift = slot < 8 ? 48 : 56;
        placed[slot][EdgeIndex(z, n)] = (idByte << (8 * (slot / 2))) | (flagByte << flagShift);
      }
    }
  }
  return placed;
}();

// Bytes 0-15 of the form from the cells' codes.
PieceForm ReadForm(const Codes& code) {
  // Bytes 0-7 and 8-15 of the form, lowest byte first.
  std::uint64_t low = 0, high = 0;
  ForEachIndex<kCornerSlots>([&](auto slot) {
    constexpr std::array<int, 3> at = kCornerReadCells[slot];
    low |= kCornerPlaced[slot % 2][CornerIndex(code[at[0]], code[at[1]], code[at[2]])]
           << (8 * (slot / 2));
  });
  ForEachIndex<kEdgeSlots>([&](auto slot) {
    constexpr std::array<int, 2> at = kEdgeReadCells[slot];
    high |= kEdgePlaced[slot][EdgeIndex(code[at[0]], code[at[1]])];
  });
  PieceForm form;
  if constexpr (std::endian::native == std::endian::little) {
    // Whole words: byte stores read back as a word would stall the return.
    std::memcpy(form.data(), &low, 8);
    std::memcpy(form.data() + 8, &high, 8);
  } else {
    for (int k = 0; k < 8; ++k) {
      form[k] = static_cast<std::uint8_t>(low >> (8 * k));
      form[8 + k] = static_cast<std::uint8_t>(high >> (8 * k));
    }
  }
  return form;
}

// Out of line, so the reading path keeps no registers for building the
// message.
[[noreturn, gnu::noinline]] void ThrowShortNet(std::size_t size) {
  throw std::out_of_range("colour net of " + std::to_string(size) + " elements, needs " +
                          std::to_string(kColourNetSize));
}

// Callers run this before their first write, so a bad index throws with the cube unchanged.
void CheckCells(std::span<const std::int32_t> cube, std::initializer_list<int> cells) {
  for (const int cell : cells) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= cube.size()) {
      throw std::out_of_range("cell index " + std::to_string(cell) + " outside a net of " +
                              std::to_string(cube.size()));
    }
  }
}

int WriteCorner(std::span<std::int32_t> cube, const StickerOrder& order, int orientation, int p1,
                int p2, int p3, int c1, int c2, int c3) {
  if (orientation < 1 || orientation > 3) return D::kBadCornerOrientation;
  CheckCells(cube, {p1, p2, p3});
  const std::array<int, 3> colours = {c1, c2, c3};
  // pick[k] selects the colour for the cell at position k: {2, 0, 1} gives p1 c3, p2 c1 and p3 c2.
  const auto& pick = order[orientation - 1];
  cube[p1] = colours[pick[0]];
  cube[p2] = colours[pick[1]];
  cube[p3] = colours[pick[2]];
  return D::kWritten;
}

int WriteCornerPiece(std::span<std::int32_t> cube, const StickerOrder& order, int id,
                     int orientation, int p1, int p2, int p3) {
  // The range also shuts out row 0 of the colour table, which holds no colours.
  if (id < 1 || id > 8) return D::kBadCornerId;
  const auto& c = kCornerColours[id];
  return WriteCorner(cube, order, orientation, p1, p2, p3, c[0], c[1], c[2]);
}

// ---- Whole-packet tables ----
// Decoding reads each slot's nibbles as one index and writes the colours that
// index stands for; a bad id or orientation sets kBadPiece instead, so the
// whole packet is judged by one test at the end.

constexpr std::uint32_t kBadPiece = 0x80000000u;

// By corner writer kind, by id nibble * 16 + orientation nibble: the colours
// for the slot's three cells, one byte each, first cell lowest.
constexpr auto kCornerStickers = [] {
  std::array<std::array<std::uint32_t, 256>, 2> table{};
  for (int kind = 0; kind < 2; ++kind) {
    const StickerOrder& order = kind == 0 ? kXfirstOrder : kYfirstOrder;
    for (int id = 0; id < 16; ++id) {
      for (int orientation = 0; orientation < 16; ++orientation) {
        std::uint32_t& entry = table[kind][id * 16 + orientation];
        if (id < 1 || id > 8 || orientation < 1 || orientation > 3) {
          entry = kBadPiece;
          continue;
        }
        const auto& pick = order[orientation - 1];
        for (int k = 0; k < 3; ++k) {
          entry |= static_cast<std::uint32_t>(kCornerColours[id][pick[k]]) << (8 * k);
        }
      }
    }
  }
  return table;
}();

// By id nibble * 2 + flag: the colours for the slot's two cells.
constexpr auto kEdgeStickers = [] {
  std::array<std::uint32_t, 32> table{};
  for (int id = 0; id < 16; ++id) {
    for (int flipped = 0; flipped < 2; ++flipped) {
      std::uint32_t& entry = table[id * 2 + flipped];
      if (id < 1 || id > 12) {
        entry = kBadPiece;
        continue;
      }
      entry = static_cast<std::uint32_t>(kEdgeColours[id][flipped]) |
              static_cast<std::uint32_t>(kEdgeColours[id][1 - flipped]) << 8;
    }
  }
  return table;
}();

}  // namespace

ColourNet BluetoothDecoder::ConverseToPaperType(std::span<const std::uint8_t> packet) {
  ColourNet net;  // one named result on every path, so it is built in place
  if (packet.size() != kStatePacketSize) {
    net.fill(0);
    return net;
  }
  // Every cell is written exactly once below, so the net needs no clearing.
  net[0] = 0;
  ForEachIndex<kIntermediateCentres.size()>([&](auto i) {
    constexpr CentreCell centre = kIntermediateCentres[i];
    net[kFinalCell[centre.cell]] = centre.colour;
  });
  std::uint32_t bad = 0;
  ForEachIndex<kCornerSlots>([&](auto slot) {
    constexpr int shift = slot % 2 == 0 ? 4 : 0;
    constexpr CornerTarget at = kCornerFinalCells[slot];
    constexpr int kind = at.order == &kXfirstOrder ? 0 : 1;
    const int id = (packet[slot / 2] >> shift) & 0x0F;
    const int orientation = (packet[4 + slot / 2] >> shift) & 0x0F;
    const std::uint32_t colours = kCornerStickers[kind][id * 16 + orientation];
    bad |= colours;
    net[at.cells[0]] = static_cast<std::int32_t>(colours & 0xFF);
    net[at.cells[1]] = static_cast<std::int32_t>((colours >> 8) & 0xFF);
    net[at.cells[2]] = static_cast<std::int32_t>((colours >> 16) & 0xFF);
  });
  const unsigned flags = static_cast<unsigned>(packet[14]) << 8 | packet[15];
  ForEachIndex<kEdgeSlots>([&](auto slot) {
    constexpr int shift = slot % 2 == 0 ? 4 : 0;
    constexpr std::array<int, 2> at = kEdgeFinalCells[slot];
    const int id = (packet[8 + slot / 2] >> shift) & 0x0F;
    const unsigned flipped = (flags >> (15 - slot)) & 1;
    const std::uint32_t colours = kEdgeStickers[id * 2 + flipped];
    bad |= colours;
    net[at[0]] = static_cast<std::int32_t>(colours & 0xFF);
    net[at[1]] = static_cast<std::int32_t>((colours >> 8) & 0xFF);
  });
  if ((bad & kBadPiece) != 0) net.fill(0);
  return net;
}

// Looks the colours up by id, for corner slots whose X cell comes right after p1; the Yfirst
// variant is for slots where the Y cell does.
int BluetoothDecoder::ConverseAngleSetXfirst(std::span<std::int32_t> cube, int id, int orientation,
                                             int p1, int p2, int p3) {
  return WriteCornerPiece(cube, kXfirstOrder, id, orientation, p1, p2, p3);
}

int BluetoothDecoder::ConverseAngleSetYfirst(std::span<std::int32_t> cube, int id, int orientation,
                                             int p1, int p2, int p3) {
  return WriteCornerPiece(cube, kYfirstOrder, id, orientation, p1, p2, p3);
}

// Takes the colours from the caller instead of an id, so their values are written unchecked, just
// as given.
int BluetoothDecoder::ConverseAngleSetSingleXfirst(std::span<std::int32_t> cube, int orientation,
                                                   int p1, int p2, int p3, int c1, int c2, int c3) {
  return WriteCorner(cube, kXfirstOrder, orientation, p1, p2, p3, c1, c2, c3);
}

int BluetoothDecoder::ConverseAngleSetSingleYfirst(std::span<std::int32_t> cube, int orientation,
                                                   int p1, int p2, int p3, int c1, int c2, int c3) {
  return WriteCorner(cube, kYfirstOrder, orientation, p1, p2, p3, c1, c2, c3);
}

// The id is checked before the orientation, so with both wrong the caller gets kBadEdgeId.
int BluetoothDecoder::ConverseLineSet(std::span<std::int32_t> cube, int id, int orientation, int p1,
                                      int p2) {
  if (id < 1 || id > 12) return kBadEdgeId;
  return ConverseLineSetSingle(cube, orientation, p1, p2, kEdgeColours[id][0], kEdgeColours[id][1]);
}

int BluetoothDecoder::ConverseLineSetSingle(std::span<std::int32_t> cube, int orientation, int p1,
                                            int p2, int c1, int c2) {
  if (orientation != 1 && orientation != 2) return kBadEdgeOrientation;
  CheckCells(cube, {p1, p2});
  const bool flipped = orientation == 2;
  cube[p1] = flipped ? c2 : c1;
  cube[p2] = flipped ? c1 : c2;
  return kWritten;
}

void BluetoothDecoder::ConverseChangeFaceAgain(std::span<std::int32_t> cube, int a1, int a2, int a3,
                                               int a4) {
  CheckCells(cube, {a1, a2, a3, a4});
  // All four values are read before the first write, since each target is also a source. The value
  // at a1 goes to a2 and so on, with a4 wrapping to a1, the direction kFrameTurn uses.
  const std::int32_t v1 = cube[a1], v2 = cube[a2], v3 = cube[a3], v4 = cube[a4];
  cube[a2] = v1;
  cube[a3] = v2;
  cube[a4] = v3;
  cube[a1] = v4;
}

PieceForm BluetoothDecoder::converseToAssembleType(std::span<const std::int32_t> net) {
  if (net.size() < kColourNetSize) ThrowShortNet(net.size());
  Codes codes;
  ReadCodes(net, codes);
  return ReadForm(codes);
}

int BluetoothDecoder::converseAssembleAngle(int faceX, int faceY, int faceZ) {
  return ReadCorner<CornerIdRule>(faceX, faceY, faceZ);
}

// Argument order matters here, unlike for the id: the result is the position, 1 to 3, of the
// deciding colour.
int BluetoothDecoder::converseAssembleAngleFace(int faceX, int faceY, int faceZ) {
  return ReadCorner<CornerOrientationRule>(faceX, faceY, faceZ);
}

// Compares raw values without KnownColour, so a color of 0 matches a blank cell.
bool BluetoothDecoder::converseAssembleAngleContains(int faceX, int faceY, int faceZ, int color) {
  return Holds({faceX, faceY, faceZ}, color);
}

int BluetoothDecoder::converseAssembleLine(int faceZ, int faceNotZ) {
  return ReadEdge<EdgeIdRule>(faceZ, faceNotZ);
}

// Returns 1 when the deciding colour is on faceZ and 2 when it is on faceNotZ, so swapping the
// arguments of a real edge swaps the result.
int BluetoothDecoder::converseAssembleLineFace(int faceZ, int faceNotZ) {
  return ReadEdge<EdgeOrientationRule>(faceZ, faceNotZ);
}

bool BluetoothDecoder::converseAssembleLineContains(int faceZ, int faceNotZ, int color) {
  return Holds({faceZ, faceNotZ}, color);
}

}  // namespace device
