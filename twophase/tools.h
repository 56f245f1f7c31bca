#pragma once
// Facelet-string checks and random solvable cubes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "twophase/coord_cube.h"
#include "twophase/cubie_cube.h"

namespace Tessel {

class Tools {
 public:
  // -1 when s is not 54 colour characters with nine of each colour, or when
  // its stickers name no real cube (a sticker that the piece reading
  // ignores); otherwise CubieCube::verify of its cube.
  static std::int32_t verify(std::string_view s);

  // The cube of a facelet string for which verify returns 0.
  static std::optional<CubieCube> readCube(std::string_view s);

  // A uniformly random solvable cube. `random` is anything with a bounded
  // Next(n) returning a number in 0..n-1.
  template <class Random>
  static std::string randomCube(Random& random) {
    CubieCube cube;
    cube.setFlip(static_cast<std::int16_t>(random.Next(CoordCube::N_FLIP)));
    cube.setTwist(static_cast<std::int16_t>(random.Next(CoordCube::N_TWIST)));
    do {
      cube.setURFtoDLB(static_cast<std::int32_t>(random.Next(CoordCube::N_URFtoDLB)));
      cube.setURtoBR(static_cast<std::int32_t>(random.Next(CoordCube::N_URtoBR)));
    } while (cube.edgeParity() != cube.cornerParity());
    return cube.toFaceCube().to_String();
  }
};

}  // namespace Tessel
