#include "scramble/solvers/cube444/edge_cube.h"

#include <utility>

#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {

EdgeCube::EdgeCube(Utils::RandomRef r) {
  for (int i = 0; i < 23; ++i) {
    const int k = static_cast<int>(r.Next(static_cast<std::uint32_t>(24 - i)));
    if (k != 0) std::swap(Ep[static_cast<std::size_t>(i)], Ep[static_cast<std::size_t>(i + k)]);
  }
}

EdgeCube::EdgeCube(const std::vector<int>& moveseq) {
  for (const int m : moveseq) Move(m);
}

void EdgeCube::Move(int m) { Util::MoveEdges(std::span<std::int8_t, 24>(Ep), m); }

int EdgeCube::GetParity() const { return Util::Parity(std::span<const std::int8_t>(Ep)); }

bool EdgeCube::CheckEdge() const {
  int seen = 0, high = 0;
  for (int i = 0; i < 12; ++i) {
    const int e = Ep[static_cast<std::size_t>(i)];
    const int bit = 1 << (e % 12);
    if ((seen & bit) != 0) return false;
    seen |= bit;
    high ^= e >= 12 ? 1 : 0;
  }
  return high == 0;
}

void EdgeCube::Fill333Facelet(std::span<char, 54> facelet) const {
  for (std::size_t i = 0; i < 24; ++i) {
    const int e = Ep[i];
    facelet[static_cast<std::size_t>(EdgeMap[i])] =
        Util::ColorMap4to3[static_cast<std::size_t>(edgeColor[e % 12][e / 12])];
  }
}

}  // namespace Skarn::Solvers::Cube444
