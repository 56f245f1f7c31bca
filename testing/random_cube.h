#pragma once
// Cube states built piece by piece, for tests that need uniformly random legal
// cubes or every arrangement of a few pieces. Facelets come from the
// simulator's 3-D sticker places, so nothing here shares a table with the
// solvers under test.

#include <array>
#include <string>

namespace base {
class RandomSource;
}

namespace testkit {

// Slots, named by the faces they touch:
//   corners 0..7: URF, UFL, ULB, UBR, DFR, DLF, DBL, DRB
//   edges 0..11:  UR, UF, UL, UB, DR, DF, DL, DB, FR, FL, BL, BR
// cornerPerm[s] is the piece (named by its home slot) that sits in slot s.
// A corner's stickers are taken clockwise, starting with its U or D sticker;
// cornerTwist[s] = t means the piece's U/D sticker lies t steps on from the
// slot's U/D sticker. An edge's first sticker is its U or D sticker, or for the
// four middle edges its F or B sticker; edgeFlip[s] = 1 swaps the two.
struct PieceState {
  std::array<int, 8> cornerPerm{0, 1, 2, 3, 4, 5, 6, 7};
  std::array<int, 8> cornerTwist{};
  std::array<int, 12> edgePerm{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::array<int, 12> edgeFlip{};
};

// Both permutations valid and of equal parity, twists summing to 0 mod 3,
// flips summing to an even number.
bool IsLegal(const PieceState& state);
// The facelet string (U R F D L B order, as kSolvedFacelets) of any state.
std::string FaceletsOf(const PieceState& state);
// Uniformly distributed over all legal states.
PieceState RandomLegalPieces(base::RandomSource& random);
std::string RandomLegalFacelets(base::RandomSource& random);

}  // namespace testkit
