#include "scramble/solvers/cube444/corner_cube.h"

#include <string_view>

#include "scramble/solvers/cube333/util.h"
#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {
namespace {

// The 18 outer turns, from the clockwise turns of U R F D L B.
const std::array<CornerCube, 18>& MoveCube() {
  static const std::array<CornerCube, 18> cubes = [] {
    std::array<CornerCube, 18> c{};
    constexpr int kTurns[6][2] = {{15120, 0}, {21021, 1494}, {8064, 1236},
                                  {9, 0},     {1230, 412},   {224, 137}};
    for (std::size_t a = 0; a < 18; a += 3) {
      c[a] = CornerCube(kTurns[a / 3][0], kTurns[a / 3][1]);
      for (std::size_t p = 0; p < 2; ++p) CornerCube::CornMult(c[a + p], c[a], c[a + p + 1]);
    }
    return c;
  }();
  return cubes;
}

}  // namespace

CornerCube::CornerCube(int cperm, int twist) {
  SetCPerm(cperm);
  SetTwist(twist);
}

CornerCube::CornerCube(Utils::RandomRef r) {
  const int cperm = static_cast<int>(r.Next(40320));
  const int twist = static_cast<int>(r.Next(2187));
  SetCPerm(cperm);
  SetTwist(twist);
}

void CornerCube::SetCPerm(int idx) { Util::Set8Perm(cp, idx); }

void CornerCube::SetTwist(int twist) {
  int sum = 0;
  for (int i = 6; i >= 0; --i) {
    co[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(twist % 3);
    sum += twist % 3;
    twist /= 3;
  }
  co[7] = static_cast<std::int8_t>((15 - sum) % 3);
}

void CornerCube::Move(int m) {
  CornerCube prod;
  CornMult(*this, MoveCube()[static_cast<std::size_t>(m % 18)], prod);
  *this = prod;
}

int CornerCube::GetParity() const { return Util::Parity(std::span<const std::int8_t>(cp)); }

void CornerCube::CornMult(const CornerCube& a, const CornerCube& b, CornerCube& prod) {
  CornerCube out;
  for (std::size_t i = 0; i < 8; ++i) {
    const auto from = static_cast<std::size_t>(b.cp[i]);
    out.cp[i] = a.cp[from];
    out.co[i] = static_cast<std::int8_t>((a.co[from] + b.co[i]) % 3);
  }
  prod = out;
}

void CornerCube::Fill333Facelet(std::span<char, 54> facelet) const {
  constexpr std::string_view kFaces = "URFDLB";
  for (std::size_t i = 0; i < 8; ++i) {
    const auto j = static_cast<std::size_t>(cp[i]);
    const int o = co[i];
    for (int n = 0; n < 3; ++n) {
      const auto at = Cube333::Util::CornerFacelet[i][(o + n) % 3];
      facelet[static_cast<std::size_t>(at)] =
          kFaces[static_cast<std::size_t>(Cube333::Util::CornerFacelet[j][n] / 9)];
    }
  }
}

}  // namespace Skarn::Solvers::Cube444
