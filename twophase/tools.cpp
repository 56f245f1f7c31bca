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

// The cube of s and its verify code, the -1 of the input check included.
struct Reading {
  std::int32_t code;
  CubieCube cube;
};

Reading Read(std::string_view s) {
  if (!IsFaceletText(s)) return {-1, {}};
  const FaceCube face(s);
  const CubieCube cube = face.toCubieCube();
  const std::int32_t code = cube.verify();
  if (code != 0) return {code, cube};
  // The piece reading skips centres and the U/D colour of corners, so a text
  // can read as a valid cube it does not show; it must be that cube's text.
  return {cube.toFaceCube().to_String() == face.to_String() ? 0 : -1, cube};
}

}  // namespace

std::int32_t Tools::verify(std::string_view s) { return Read(s).code; }

std::optional<CubieCube> Tools::readCube(std::string_view s) {
  const Reading reading = Read(s);
  if (reading.code != 0) return std::nullopt;
  return reading.cube;
}

}  // namespace Tessel
