#include "scramble/solvers/square1/full_cube.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "scramble/solvers/square1/shape.h"
#include "scramble/solvers/square1/square.h"

namespace Skarn::Solvers::Square1 {
namespace {

constexpr int kSlots = FullCube::N_SLOTS;
constexpr int kHalfSlots = FullCube::HALF_SLOTS;
constexpr std::uint64_t kRingMask = (std::uint64_t{1} << 48) - 1;
constexpr int kWordMask = 0xFFFFFF;
// The half-layer words in slot order.
constexpr std::array<int FullCube::*, 4> kHalves = {&FullCube::Ul, &FullCube::Ur, &FullCube::Dl,
                                                    &FullCube::Dr};

// Rotates the ring hi ‖ lo (twelve nibbles) left by n nibbles, 0 <= n < 12.
void RotateRing(int& hi, int& lo, int n) {
  const std::uint64_t ring = (static_cast<std::uint64_t>(hi & kWordMask) << 24) |
                             static_cast<std::uint64_t>(lo & kWordMask);
  const std::uint64_t turned =
      n == 0 ? ring : ((ring << (4 * n)) | (ring >> (48 - 4 * n))) & kRingMask;
  hi = static_cast<int>(turned >> 24);
  lo = static_cast<int>(turned & kWordMask);
}

// Takes nibble i out of a packed list, closing the gap.
int TakeNibble(std::uint32_t& list, std::uint32_t i) {
  const int nibble = static_cast<int>((list >> (4 * i)) & 15u);
  const std::uint32_t low = (std::uint32_t{1} << (4 * i)) - 1;
  list = (list & low) | ((list >> 4) & ~low);
  return nibble;
}

}  // namespace

int FullCube::CompareTo(const FullCube& f) const {
  for (int FullCube::*field :
       {&FullCube::Ul, &FullCube::Ur, &FullCube::Dl, &FullCube::Dr, &FullCube::Ml}) {
    if (this->*field != f.*field) {
      // Words set from outside may lie far apart; the difference saturates.
      const std::int64_t d = std::int64_t{this->*field} - std::int64_t{f.*field};
      return static_cast<int>(std::clamp<std::int64_t>(d, INT_MIN, INT_MAX));
    }
  }
  return 0;
}

FullCube FullCube::RandomCube(Utils::RandomRef r) {
  const int shape = Shape::ShapeIdx[r.Next(Shape::N_SHAPES)];
  std::uint32_t corners = 0x13579BDF, edges = 0x02468ACE;
  std::uint32_t cornersLeft = 8, edgesLeft = 8;
  FullCube f;
  // Bit i of the shape describes slot 23 - i.
  for (int i = 0; i < kSlots; ++i) {
    const int slot = kSlots - 1 - i;
    if ((shape >> i) & 1) {
      const int c = TakeNibble(corners, r.Next(cornersLeft--));
      f.SetPiece(slot, c);
      f.SetPiece(slot - 1, c);
      ++i;
    } else {
      f.SetPiece(slot, TakeNibble(edges, r.Next(edgesLeft--)));
    }
  }
  f.Ml = static_cast<int>(r.Next(2));
  return f;
}

int FullCube::PieceAt(int slot) const {
  if (slot < 0 || slot >= kSlots) throw std::out_of_range("slot");
  return (this->*kHalves[static_cast<std::size_t>(slot / kHalfSlots)] >>
          (4 * (kHalfSlots - 1 - slot % kHalfSlots))) &
         15;
}

void FullCube::SetPiece(int slot, int value) {
  if (slot < 0) throw std::out_of_range("slot");
  if (slot >= kSlots) {
    Ml = value;
    return;
  }
  int& half = this->*kHalves[static_cast<std::size_t>(slot / kHalfSlots)];
  const int shift = 4 * (kHalfSlots - 1 - slot % kHalfSlots);
  half = (half & ~(15 << shift)) | ((value & 15) << shift);
}

void FullCube::DoMove(int m) {
  if (m == 0) {
    std::swap(Ur, Dl);
    Ml = 1 - Ml;
  } else if (m > 0) {
    RotateRing(Ul, Ur, m % FullCube::RING_SLOTS);
  } else {
    RotateRing(Dl, Dr, -(m % FullCube::RING_SLOTS));
  }
}

int FullCube::GetParity() const {
  std::array<int, kSlots> pieces{};
  int n = 0;
  for (int slot = 0; slot < kSlots; ++n) {
    pieces[static_cast<std::size_t>(n)] = PieceAt(slot);
    slot += (pieces[static_cast<std::size_t>(n)] & 1) ? 2 : 1;  // a corner's second slot
  }
  int parity = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      parity ^= pieces[static_cast<std::size_t>(i)] > pieces[static_cast<std::size_t>(j)];
    }
  }
  return parity;
}

int FullCube::GetShapeIdx() const {
  int shape = 0;
  for (int slot = 0; slot < kSlots; ++slot) shape = shape << 1 | (PieceAt(slot) & 1);
  return Shape::GetShape2Idx(GetParity() << 24 | shape);
}

void FullCube::GetSquare(Square& sq) const {
  std::array<std::int8_t, 8> prm{};
  for (int a = 0; a < 8; ++a) {
    prm[static_cast<std::size_t>(a)] = static_cast<std::int8_t>(PieceAt(3 * a + 1) >> 1);
  }
  sq.Cornperm = Square::Get8Perm(prm);
  sq.TopEdgeFirst = PieceAt(0) == PieceAt(1);
  sq.BotEdgeFirst = PieceAt(12) == PieceAt(13);
  const int topFirst = sq.TopEdgeFirst ? 2 : 0;
  const int bottomFirst = sq.BotEdgeFirst ? 14 : 12;
  for (int a = 0; a < 4; ++a) {
    prm[static_cast<std::size_t>(a)] = static_cast<std::int8_t>(PieceAt(topFirst + 3 * a) >> 1);
    prm[static_cast<std::size_t>(a + 4)] =
        static_cast<std::int8_t>(PieceAt(bottomFirst + 3 * a) >> 1);
  }
  sq.Edgeperm = Square::Get8Perm(prm);
  sq.Ml = Ml;
}

}  // namespace Skarn::Solvers::Square1
