#pragma once
// The table blocks embedded by tables.S, read in place.

#include <cstddef>
#include <cstdint>

extern "C" {
extern const std::int16_t tessel_twophase_twistMove[2187][18];
extern const std::int16_t tessel_twophase_flipMove[2048][18];
extern const std::int16_t tessel_twophase_parityMove[2][18];
extern const std::int16_t tessel_twophase_FRtoBR_Move[11880][18];
extern const std::int16_t tessel_twophase_URFtoDLF_Move[20160][18];
extern const std::int16_t tessel_twophase_URtoDF_Move[20160][18];
extern const std::int16_t tessel_twophase_URtoUL_Move[1320][18];
extern const std::int16_t tessel_twophase_MergeURtoULandUBtoDF[336][336];
extern const std::uint8_t tessel_twophase_Slice_URFtoDLF_Parity_Prun[483840];
extern const std::uint8_t tessel_twophase_Slice_URtoDF_Parity_Prun[483840];
extern const std::uint8_t tessel_twophase_Slice_Twist_Prun[541283];
extern const std::uint8_t tessel_twophase_Slice_Flip_Prun[506880];

// Layouts derived from the blocks above at build time, for the search's
// inner loops: the slice alone, and phase-2 rows holding only the ten
// phase-2 moves (in move order), with FRtoBR and parity as one coordinate
// 2 * FRtoBR + parity.
extern const std::int16_t tessel_twophase_sliceMove[495][18];
extern const std::int16_t tessel_twophase_URFtoDLF_Move2[20160][10];
extern const std::int16_t tessel_twophase_URtoDF_Move2[20160][10];
extern const std::int16_t tessel_twophase_sliceParityMove2[48][10];
// The phase-1 pair tables reduced by the eight axis-keeping symmetries (see
// symmetry.h): per twist and per flip value, 8 * class + the symmetry that
// takes it to its class's representative; each symmetry's images of flip
// and slice values; and the 4-bit distances at class * 2048 + flip (twist
// and flip together), class * 495 + slice (twist with slice) and
// flip class * 495 + slice (flip with slice).
extern const std::uint16_t tessel_twophase_twistClassAndSymmetry[2187];
extern const std::uint16_t tessel_twophase_flipClassAndSymmetry[2048];
extern const std::int16_t tessel_twophase_flipImage[2048][8];
extern const std::int16_t tessel_twophase_sliceImage[495][8];
extern const std::uint8_t tessel_twophase_Twist_Flip_Sym_Prun[331776];
extern const std::uint8_t tessel_twophase_Slice_Twist_Sym_Prun[80190];
extern const std::uint8_t tessel_twophase_Slice_Flip_Sym_Prun[83160];
// The phase-1 near-goal filters, one after the other (see
// near_goal_filter.h).
extern const std::uint8_t tessel_twophase_phase1NearGoalFilters[2394496];
// The phase-2 tables reduced the same way, by classes of the whole corner
// order 2 * URFtoDLF + corner parity and of the whole U-D edge order
// 2 * URtoDF + U-D edge parity; the images of 2 * FRtoBR + parity; the U-D
// edge parity at each 2 * FRtoBR + parity; and the 4-bit distances at
// class * 48 + 2 * FRtoBR + parity.
extern const std::uint16_t tessel_twophase_cornerClassAndSymmetry[40320];
extern const std::uint16_t tessel_twophase_edgeClassAndSymmetry[40320];
extern const std::int16_t tessel_twophase_sliceParityImage[48][8];
extern const std::int16_t tessel_twophase_udEdgeParity[48];
extern const std::uint8_t tessel_twophase_Slice_Corner_Sym_Prun[129024];
extern const std::uint8_t tessel_twophase_Slice_Edge_Sym_Prun[127872];
// Each symmetry's images of the whole U-D edge orders, and the phase-2
// near-goal filters.
extern const std::uint16_t tessel_twophase_edgeImage[40320][8];
extern const std::uint8_t tessel_twophase_phase2NearGoalFilters[1352960];
}

namespace Tessel {
inline constexpr std::size_t kTwistClasses = 324;
inline constexpr std::size_t kFlipClasses = 336;
inline constexpr std::size_t kCornerClasses = 5376;
inline constexpr std::size_t kEdgeClasses = 5328;
}  // namespace Tessel
