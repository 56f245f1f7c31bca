#include "scramble/solvers/cube444/cube444_test_support.h"

#include <array>
#include <stdexcept>

#include "scramble/solvers/cube333/util.h"
#include "testing/cube444_simulator.h"
#include "testing/cube_simulator.h"

namespace cube444_test {
namespace {

using Vec = std::array<int, 3>;
using Skarn::Solvers::Cube444::EdgeCube;

constexpr std::string_view kColours = "UDFBRL";  // colour number to face letter
constexpr std::string_view kFaces = "URFDLB";    // face order of the stickers

int Sticker(const Vec& position, const Vec& normal) {
  const int s = testkit::Cube444Simulator::StickerAt(position, normal);
  if (s < 0) throw std::logic_error("no such sticker");
  return s;
}

}  // namespace

std::string Render(Skarn::Solvers::Cube444::FullCube cube) {
  std::string out(testkit::kCube444Stickers, '?');
  const auto& ep = cube.GetEdge().Ep;
  for (int i = 0; i < 24; ++i) {
    const testkit::StickerPlace place = testkit::StickerPlaceOf(EdgeCube::EdgeMap[i]);
    const Vec n = place.normal;
    Vec toEdge{}, wing{};
    for (int k = 0; k < 3; ++k) toEdge[k] = place.position[k] - n[k];
    // Along the edge, clockwise around the face is toEdge x n; the first
    // sticker lies against that direction.
    const Vec along = {toEdge[1] * n[2] - toEdge[2] * n[1], toEdge[2] * n[0] - toEdge[0] * n[2],
                       toEdge[0] * n[1] - toEdge[1] * n[0]};
    for (int k = 0; k < 3; ++k) wing[k] = 3 * place.position[k] - along[k];
    const int e = ep[i];
    out[Sticker(wing, n)] = kColours[EdgeCube::edgeColor[e % 12][e / 12]];
    out[Sticker(wing, toEdge)] = kColours[EdgeCube::edgeColor[e % 12][1 - e / 12]];
  }
  const auto& ct = cube.GetCenter().Ct;
  constexpr std::array<int, 4> kCentreCells = {5, 6, 10, 9};  // clockwise from the top left
  for (int f = 0; f < 6; ++f) {
    const int face = static_cast<int>(kFaces.find(kColours[f]));
    for (int k = 0; k < 4; ++k) out[face * 16 + kCentreCells[k]] = kColours[ct[4 * f + k]];
  }
  const auto& corner = cube.GetCorner();
  using Skarn::Solvers::Cube333::Util;
  for (int i = 0; i < 8; ++i) {
    const int j = corner.cp[i], o = corner.co[i];
    for (int n = 0; n < 3; ++n) {
      const testkit::StickerPlace place =
          testkit::StickerPlaceOf(Util::CornerFacelet[i][(o + n) % 3]);
      const Vec at = {3 * place.position[0], 3 * place.position[1], 3 * place.position[2]};
      out[Sticker(at, place.normal)] = kFaces[Util::CornerFacelet[j][n] / 9];
    }
  }
  return out;
}

std::string Trimmed(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

}  // namespace cube444_test
