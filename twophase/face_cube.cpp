/*
 * Translates between facelet text, stickers and pieces. Text is checked for length and colours
 * only; toCubieCube then matches stickers against the constant tables and does not report a bad
 * cube itself, which is left to CubieCube::verify.
 */
#include "twophase/face_cube.h"

#include <stdexcept>

#include "twophase/cubie_cube.h"

namespace Tessel {
namespace {

constexpr std::string_view kColorLetters = "URFDLB";
constexpr std::string_view kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

bool IsUpOrDown(Color c) { return c == Color::U || c == Color::D; }

}  // namespace

std::optional<Color> ParseColor(char c) {
  if (c >= '0' && c <= '5') return static_cast<Color>(c - '0');
  const auto letter = kColorLetters.find(c);
  if (c == '\0' || letter == std::string_view::npos) return std::nullopt;
  return static_cast<Color>(letter);
}

FaceCube::FaceCube() : FaceCube(kSolved) {}

FaceCube::FaceCube(std::string_view cubeString) {
  if (cubeString.size() != f.size()) throw std::invalid_argument("facelet text is not 54 long");
  for (std::size_t i = 0; i < f.size(); ++i) {
    const auto color = ParseColor(cubeString[i]);
    if (!color) throw std::invalid_argument("facelet text holds a non-colour character");
    f[i] = *color;
  }
}

std::string FaceCube::to_String() const {
  std::string text(f.size(), ' ');
  for (std::size_t i = 0; i < f.size(); ++i) text[i] = kColorLetters[static_cast<int>(f[i])];
  return text;
}

CubieCube FaceCube::toCubieCube() const {
  CubieCube cube;
  // A position whose stickers match no piece keeps piece 0, so a bad colouring usually shows up as
  // a duplicate in verify.
  cube.cp.fill(Corner::URF);
  cube.ep.fill(Edge::UR);
  for (std::uint8_t i = 0; i < Corner::MAX1; ++i) {
    // Counts how far the U or D sticker is from the first place. With none found it ends at 3,
    // which the modulo below turns into orientation 0.
    int ori = 0;
    while (ori < 3 && !IsUpOrDown(at(cornerFacelet[i][ori]))) ++ori;
    // Only the two side stickers decide which corner this is.
    const Color col1 = at(cornerFacelet[i][(ori + 1) % 3]);
    const Color col2 = at(cornerFacelet[i][(ori + 2) % 3]);
    for (std::uint8_t j = 0; j < Corner::MAX1; ++j) {
      if (col1 == cornerColor[j][1] && col2 == cornerColor[j][2]) {
        cube.cp[i] = j;
        cube.co[i] = static_cast<std::uint8_t>(ori % 3);
        break;
      }
    }
  }
  for (std::uint8_t i = 0; i < Edge::MAX1; ++i) {
    const Color first = at(edgeFacelet[i][0]);
    const Color second = at(edgeFacelet[i][1]);
    for (std::uint8_t j = 0; j < Edge::MAX1; ++j) {
      if (first == edgeColor[j][0] && second == edgeColor[j][1]) {
        cube.ep[i] = j;
        cube.eo[i] = 0;
        break;
      }
      // The same two colours the other way round mean the right edge, flipped.
      if (first == edgeColor[j][1] && second == edgeColor[j][0]) {
        cube.ep[i] = j;
        cube.eo[i] = 1;
        break;
      }
    }
  }
  return cube;
}

}  // namespace Tessel
