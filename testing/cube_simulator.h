#pragma once
// An independent 3x3x3 sticker simulator for checking solver answers. It
// models each sticker by its 3-D position and outward normal and turns a
// face by rotating every sticker of that layer, so it shares nothing with the
// solvers' own move tables.

#include <array>
#include <string>
#include <string_view>

namespace base {
class RandomSource;
}

namespace testkit {

// Facelet order: U, R, F, D, L, B, nine stickers each, row by row; U seen
// from above with B at the top, D from below with F at the top, each side
// from outside with U at the top.
inline constexpr std::string_view kSolvedFacelets =
    "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

class CubeSimulator {
 public:
  CubeSimulator();
  // Any 54 characters; the simulator only moves them around.
  explicit CubeSimulator(std::string_view facelets);

  // Moves: a face letter URFDLB turns clockwise, urfdlb counter-clockwise;
  // a following "2" doubles the move, a following "'" inverts it. Blanks
  // separate nothing and may stand anywhere: "R U2 F'" and "RRu" both work.
  // Throws std::invalid_argument on anything else.
  void Apply(std::string_view moves);
  // One clockwise quarter turn of face 0..5 (U, R, F, D, L, B), `turns` times.
  void Turn(int face, int turns = 1);

  const std::string& Facelets() const { return facelets_; }
  bool IsSolved() const;  // every face one colour

 private:
  std::string facelets_;
};

// The facelets after `moves` on `start`.
std::string ApplyMoves(std::string_view moves, std::string_view start = kSolvedFacelets);
// True when `moves` applied to `facelets` leaves every face one colour.
bool Solves(std::string_view facelets, std::string_view moves);
// The inverse sequence in "R U2 F'" notation.
std::string InvertMoves(std::string_view moves);
// `count` random face turns in "R U2 F'" notation, no face twice in a row.
std::string RandomMoves(base::RandomSource& random, int count);

// Where facelet `index` (0-53) sits: its cubie's centre, coordinates in
// {-1, 0, 1} with x to R, y to U and z to F, and its outward normal.
struct StickerPlace {
  std::array<int, 3> position;
  std::array<int, 3> normal;
};
StickerPlace StickerPlaceOf(int index);

}  // namespace testkit
