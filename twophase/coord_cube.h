#pragma once
// Search coordinates of one cube, and the move and pruning tables over them.
// The tables are computed at build time by the builders below and embedded
// in the library, so at run time they are read in place.

#include <array>
#include <cstdint>
#include <vector>

#include "twophase/cubie_cube.h"
#include "twophase/tables.h"

namespace Tessel {

// Tables as the builders produce them, for the table generator and tests.
struct TableSet {
  using MoveRows = std::vector<std::array<std::int16_t, 18>>;
  MoveRows twistMove, flipMove, parityMove, FRtoBR_Move, URFtoDLF_Move, URtoDF_Move, URtoUL_Move,
      UBtoDF_Move;
  std::vector<std::array<std::int16_t, 336>> MergeURtoULandUBtoDF;
  std::vector<std::uint8_t> Slice_URFtoDLF_Parity_Prun, Slice_URtoDF_Parity_Prun, Slice_Twist_Prun,
      Slice_Flip_Prun;
};

class CoordCube {
 public:
  static constexpr std::int16_t N_TWIST = 2187;
  static constexpr std::int16_t N_FLIP = 2048;
  static constexpr std::int16_t N_SLICE1 = 495;
  static constexpr std::int16_t N_SLICE2 = 24;
  static constexpr std::int16_t N_PARITY = 2;
  static constexpr std::int16_t N_URFtoDLF = 20160;
  static constexpr std::int16_t N_FRtoBR = 11880;
  static constexpr std::int16_t N_URtoUL = 1320;
  static constexpr std::int16_t N_UBtoDF = 1320;
  static constexpr std::int16_t N_URtoDF = 20160;  // values inside phase 2 only
  static constexpr std::int16_t N_MOVE = 18;
  static constexpr std::int32_t N_URFtoDLB = 40320;
  static constexpr std::int32_t N_URtoBR = 479001600;

  explicit CoordCube(const CubieCube& c);

  std::int16_t twist, flip, parity, FRtoBR, URFtoDLF, URtoUL, UBtoDF;
  std::int32_t URtoDF;

  // The embedded tables, [coordinate][move] for move tables.
  static constexpr auto& twistMove = tessel_twophase_twistMove;
  static constexpr auto& flipMove = tessel_twophase_flipMove;
  static constexpr auto& parityMove = tessel_twophase_parityMove;
  static constexpr auto& FRtoBR_Move = tessel_twophase_FRtoBR_Move;
  static constexpr auto& URFtoDLF_Move = tessel_twophase_URFtoDLF_Move;
  static constexpr auto& URtoDF_Move = tessel_twophase_URtoDF_Move;
  static constexpr auto& URtoUL_Move = tessel_twophase_URtoUL_Move;
  static constexpr auto& UBtoDF_Move = tessel_twophase_URtoUL_Move;  // the same block
  static constexpr auto& MergeURtoULandUBtoDF = tessel_twophase_MergeURtoULandUBtoDF;
  static constexpr auto& Slice_URFtoDLF_Parity_Prun = tessel_twophase_Slice_URFtoDLF_Parity_Prun;
  static constexpr auto& Slice_URtoDF_Parity_Prun = tessel_twophase_Slice_URtoDF_Parity_Prun;
  static constexpr auto& Slice_Twist_Prun = tessel_twophase_Slice_Twist_Prun;
  static constexpr auto& Slice_Flip_Prun = tessel_twophase_Slice_Flip_Prun;

  // Pruning entries are 4 bits: even index in the low half of its byte.
  static std::uint8_t getPruning(const std::uint8_t* table, std::int32_t index) {
    const std::uint8_t byte = table[index / 2];
    return static_cast<std::uint8_t>((index & 1) == 0 ? byte & 0x0F : byte >> 4);
  }
  // Only clears bits, so it writes correctly into an entry still holding 15.
  static void setPruning(std::uint8_t* table, std::int32_t index, std::uint8_t value) {
    std::uint8_t& byte = table[index / 2];
    byte &= (index & 1) == 0 ? static_cast<std::uint8_t>(0xF0 | value)
                             : static_cast<std::uint8_t>((value << 4) | 0x0F);
  }

  // Corner parity after a move: quarter turns flip it.
  static constexpr std::int16_t parityAfter(int parity, int move) {
    return static_cast<std::int16_t>(move % 3 == 1 ? parity : 1 - parity);
  }

  // The builders, in block order; each reads only tables built before it.
  static void CoordCube0(TableSet& t);   // twistMove
  static void CoordCube1(TableSet& t);   // flipMove
  static void CoordCube2(TableSet& t);   // FRtoBR_Move
  static void CoordCube3(TableSet& t);   // URFtoDLF_Move
  static void CoordCube4(TableSet& t);   // URtoDF_Move
  static void CoordCube5(TableSet& t);   // URtoUL_Move
  static void CoordCube6(TableSet& t);   // UBtoDF_Move
  static void CoordCube7(TableSet& t);   // MergeURtoULandUBtoDF
  static void CoordCube8(TableSet& t);   // Slice_URFtoDLF_Parity_Prun
  static void CoordCube9(TableSet& t);   // Slice_URtoDF_Parity_Prun
  static void CoordCube10(TableSet& t);  // Slice_Twist_Prun
  static void CoordCube11(TableSet& t);  // Slice_Flip_Prun
  static TableSet BuildAll();
  // The twelve blocks, concatenated in loader order, 16-bit little-endian.
  static std::vector<std::uint8_t> Serialize(const TableSet& t);
  // The search's derived layouts (see tables.h), in the same form.
  static std::vector<std::uint8_t> SerializeSearchLayout(const TableSet& t);

  // The ten phase-2 moves in move order; phase2Move[m] is m's column in the
  // phase-2 rows, or -1.
  static constexpr std::array<int, 10> phase2Moves{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
  static constexpr std::array<int, 18> phase2Move{0, 1, 2, -1, 3, -1, -1, 4, -1,
                                                  5, 6, 7, -1, 8, -1, -1, 9, -1};
};

}  // namespace Tessel
