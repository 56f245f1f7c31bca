#pragma once
// The search's pair distances, read from the tables reduced by symmetry
// (see symmetry.h): the pair is moved by the symmetry that takes its first
// coordinate to the representative of its class. They equal the full
// tables' entries, and are small enough to stay in the nearer caches.

#include "twophase/coord_cube.h"

namespace Tessel::PairDistance {

inline int Reduced(const std::uint8_t* table, int classAndSymmetry, int rowSize, int image) {
  return CoordCube::getPruning(table, (classAndSymmetry >> 3) * rowSize + image);
}

// Phase 1: moves to the subgroup for two of twist, flip and slice.
inline int TwistFlip(int twist, int flip) {
  const int cs = tessel_twophase_twistClassAndSymmetry[twist];
  return Reduced(tessel_twophase_Twist_Flip_Sym_Prun, cs, CoordCube::N_FLIP,
                 tessel_twophase_flipImage[flip][cs & 7]);
}
inline int SliceTwist(int slice, int twist) {
  const int cs = tessel_twophase_twistClassAndSymmetry[twist];
  return Reduced(tessel_twophase_Slice_Twist_Sym_Prun, cs, CoordCube::N_SLICE1,
                 tessel_twophase_sliceImage[slice][cs & 7]);
}
inline int SliceFlip(int slice, int flip) {
  const int cs = tessel_twophase_flipClassAndSymmetry[flip];
  return Reduced(tessel_twophase_Slice_Flip_Sym_Prun, cs, CoordCube::N_SLICE1,
                 tessel_twophase_sliceImage[slice][cs & 7]);
}

// Phase 2: moves to the solved cube for the corners (URFtoDLF), or for the
// U-D edges (URtoDF), each with sliceParity = 2 * FRtoBR + parity. The
// whole corner order and the whole U-D edge order are what have classes.
inline constexpr int kSliceParities = 2 * CoordCube::N_SLICE2;
inline int Corners(int URFtoDLF, int sliceParity) {
  const int cs = tessel_twophase_cornerClassAndSymmetry[2 * URFtoDLF + (sliceParity & 1)];
  return Reduced(tessel_twophase_Slice_Corner_Sym_Prun, cs, kSliceParities,
                 tessel_twophase_sliceParityImage[sliceParity][cs & 7]);
}
inline int Edges(int URtoDF, int sliceParity) {
  const int cs =
      tessel_twophase_edgeClassAndSymmetry[2 * URtoDF + tessel_twophase_udEdgeParity[sliceParity]];
  return Reduced(tessel_twophase_Slice_Edge_Sym_Prun, cs, kSliceParities,
                 tessel_twophase_sliceParityImage[sliceParity][cs & 7]);
}

}  // namespace Tessel::PairDistance
