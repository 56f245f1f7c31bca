#pragma once
// An independent 4x4x4 sticker model for checking solver answers. Each of
// the 96 stickers has a 3-D position and an outward normal; a turn rotates
// every sticker of its layers, so nothing is shared with the solver's cycles.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// Faces U, R, F, D, L, B, sixteen stickers each, row by row, each face seen
// as in the 3x3x3 facelet string (U from above with B at the top, D from
// below with F at the top, the sides from outside with U at the top).
inline constexpr int kCube444Stickers = 96;

class Cube444Simulator {
 public:
  Cube444Simulator();  // solved: sixteen of each face letter
  // Any 96 characters; the model only moves them around.
  explicit Cube444Simulator(std::string_view stickers);

  // Outer turns "R", "R2", "R'", wide turns "Rw", "Rw2", "Rw'" (outer and
  // next inner layer) and whole-cube rotations "x", "y", "z" (turning like R,
  // U and F). Blanks are ignored; anything else throws std::invalid_argument.
  void Apply(std::string_view moves);
  // `turns` clockwise quarter turns of face 0..5 (U R F D L B) over `layers`
  // layers (1 outer, 2 wide, 4 the whole cube).
  void Turn(int face, int layers, int turns);

  const std::string& Stickers() const { return stickers_; }
  bool IsSolved() const;  // every face one colour
  // The 24 whole-cube orientations of this state.
  std::vector<std::string> Orientations() const;

  // The sticker of a cubie position (coordinates in {-3, -1, 1, 3}, x to R,
  // y to U, z to F) with that outward normal; -1 when there is none.
  static int StickerAt(const std::array<int, 3>& position, const std::array<int, 3>& normal);

 private:
  std::string stickers_;
};

std::string Cube444Solved();

}  // namespace testkit
