/*
 * Copies a cube's coordinates into plain numbers at construction; parity is taken from the
 * corners.
 */
#include "twophase/coord_cube.h"

namespace Tessel {

CoordCube::CoordCube(const CubieCube& c)
    : twist(c.getTwist()),
      flip(c.getFlip()),
      parity(c.cornerParity()),
      FRtoBR(c.getFRtoBR()),
      URFtoDLF(c.getURFtoDLF()),
      URtoUL(c.getURtoUL()),
      UBtoDF(c.getUBtoDF()),
      URtoDF(c.getURtoDF()) {}

}  // namespace Tessel
