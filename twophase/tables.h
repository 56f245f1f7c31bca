#pragma once
// The table blocks embedded by tables.S, read in place.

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
// Phase-1 distance of twist and flip together, 4-bit entries at
// twist * 2048 + flip.
extern const std::uint8_t tessel_twophase_Twist_Flip_Prun[2239488];
}
