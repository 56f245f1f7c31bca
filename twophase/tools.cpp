#include "twophase/tools.h"

#include <array>

#include "twophase/face_cube.h"

namespace Tessel {
namespace {

bool IsFaceletText(std::string_view s) {
  if (s.size() != kFaceletCount) return false;
  std::array<int, 6> count{};
  for (char c : s) {
    const auto color = ParseColor(c);
    if (!color) return false;
    ++count[static_cast<int>(*color)];
  }
  for (int n : count) {
    if (n != 9) return false;
  }
  return true;
}

}  // namespace

std::int32_t Tools::verify(std::string_view s) {
  if (!IsFaceletText(s)) return -1;
  const FaceCube face(s);
  const CubieCube cube = face.toCubieCube();
  const std::int32_t code = cube.verify();
  if (code != 0) return code;
  // The piece reading skips centres and the U/D colour of corners, so a text
  // can read as a valid cube it does not show; it must be that cube's text.
  return cube.toFaceCube().to_String() == face.to_String() ? 0 : -1;
}

std::optional<CubieCube> Tools::readCube(std::string_view s) {
  if (verify(s) != 0) return std::nullopt;
  return FaceCube(s).toCubieCube();
}

}  // namespace Tessel
