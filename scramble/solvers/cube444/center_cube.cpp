#include "scramble/solvers/cube444/center_cube.h"

#include <stdexcept>
#include <utility>

#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {

CenterCube::CenterCube(Utils::RandomRef r) {
  for (int i = 0; i < 23; ++i) {
    const int j = i + static_cast<int>(r.Next(static_cast<std::uint32_t>(24 - i)));
    auto& a = Ct[static_cast<std::size_t>(i)];
    auto& b = Ct[static_cast<std::size_t>(j)];
    if (a != b) std::swap(a, b);
  }
}

CenterCube::CenterCube(const std::vector<int>& moveseq) {
  for (const int m : moveseq) Move(m);
}

void CenterCube::Move(int m) { Util::MoveCentres(std::span<std::int8_t, 24>(Ct), m); }

void CenterCube::Fill333Facelet(std::span<char, 54> facelet) const {
  for (std::size_t k = 0; k < 6; ++k) {
    const std::size_t first = 4 * static_cast<std::size_t>(center333Map[k]);
    const int colour = Ct[first];
    for (std::size_t i = first + 1; i < first + 4; ++i) {
      if (Ct[i] != colour) throw std::runtime_error("Unsolved Center");
    }
    facelet[9 * k + 4] = Util::ColorMap4to3[static_cast<std::size_t>(colour)];
  }
}

}  // namespace Skarn::Solvers::Cube444
