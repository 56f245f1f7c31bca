/*
 * Picks the corner stickers out of a 54-sticker string and judges a 2x2x2 by them alone, ignoring
 * edges and centres.
 */
#include "testing/corner_view.h"

#include <array>
#include <stdexcept>

namespace testkit {

std::string CornerFacelets(std::string_view facelets) {
  if (facelets.size() != 54) throw std::invalid_argument("CornerFacelets: need 54 stickers");
  constexpr std::array<int, 4> kCorners = {0, 2, 6, 8};
  std::string corners;
  for (int face = 0; face < 6; ++face) {
    for (const int k : kCorners) corners += facelets[static_cast<std::size_t>(face * 9 + k)];
  }
  return corners;
}

bool CornersSolved(std::string_view facelets) {
  const std::string corners = CornerFacelets(facelets);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // i - i % 4 is the first sticker of the same face: 6 is compared with 4.
    if (corners[i] != corners[i - i % 4]) return false;
  }
  return true;
}

}  // namespace testkit
