#pragma once
// A Square-1 position: 24 slots of 30 degrees, one 4-bit piece number per
// slot, and the middle layer. Even pieces are edges (one slot), odd pieces
// corners (two adjacent slots).

#include <compare>

#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Square1 {

class Square;

class FullCube {
 public:
  static constexpr int N_SLOTS = 24;
  static constexpr int RING_SLOTS = 12;
  static constexpr int HALF_SLOTS = 6;

  // Half-layers of six slots, the first slot in the top nibble (bits 20..23).
  // Slots 0..5 are in Ul, 6..11 in Ur (the top ring), 12..17 in Dl and
  // 18..23 in Dr (the bottom ring).
  int Ul = 0x011233;
  int Ur = 0x455677;
  int Dl = 0x998BBA;
  int Dr = 0xDDCFFE;
  // Middle layer: 0 solved, 1 flipped.
  int Ml = 0;

  // The solved puzzle.
  FullCube() = default;
  void Copy(const FullCube& c) { *this = c; }
  bool operator==(const FullCube&) const = default;

  // The difference of the first differing value among Ul, Ur, Dl, Dr, Ml;
  // 0 when equal.
  int CompareTo(const FullCube& f) const;

  // A random position: a shape drawn uniformly (Next(3678)), then each piece
  // from those of its kind still left, slot 23 first, then Next(2) for the
  // middle layer.
  static FullCube RandomCube(Utils::RandomRef r);

  // Piece in slot 0..23; other slots throw std::out_of_range.
  int PieceAt(int slot) const;
  // Writes one slot (the low four bits of value); a slot above 23 writes Ml.
  // A negative slot throws std::out_of_range.
  void SetPiece(int slot, int value);

  // m in 1..11 turns the top by m slots (slot i takes slot i + m), -m the
  // bottom, 0 twists (Ur and Dl change places, the middle layer flips).
  // Turns count modulo 12.
  void DoMove(int m);

  // Parity of the 16 pieces read from slot 0 on, a corner counted once.
  int GetParity() const;
  // Shape index of the position (see Shape); an impossible shape is an
  // assertion failure.
  int GetShapeIdx() const;
  // Permutation coordinates of a cube-shaped position.
  void GetSquare(Square& sq) const;
};

}  // namespace Skarn::Solvers::Square1
