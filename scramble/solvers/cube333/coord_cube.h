#pragma once
// Move, symmetry-conjugation and pruning tables of the two-phase search, and
// the whole table set with its build steps.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "scramble/solvers/cube333/cubie_cube.h"
#include "scramble/solvers/cube333/near_subgroup_filter.h"

namespace Skarn::Solvers::Cube333 {

class CoordCube {
 public:
  static constexpr int N_MOVES = 18;
  static constexpr int N_MOVES2 = 10;
  static constexpr int N_SLICE = 495;
  static constexpr int N_TWIST_SYM = 324;
  static constexpr int N_FLIP_SYM = 336;
  static constexpr int N_PERM_SYM = 2768;
  static constexpr int N_MPERM = 24;
  static constexpr int N_COMBP = CubieCube::N_COMBP;

  template <int Rows, int Cols>
  using Table16 = std::array<std::array<std::uint16_t, Cols>, Rows>;

  Table16<N_SLICE, N_MOVES> UDSliceMove{};
  Table16<N_TWIST_SYM, N_MOVES> TwistMove{};
  Table16<N_FLIP_SYM, N_MOVES> FlipMove{};
  Table16<N_SLICE, 8> UDSliceConj{};
  Table16<N_PERM_SYM, N_MOVES> CPermMove{};
  Table16<N_PERM_SYM, N_MOVES2> EPermMove{};
  Table16<N_MPERM, N_MOVES2> MPermMove{};
  Table16<N_MPERM, 16> MPermConj{};
  // Only the fast search reads these. TwistMove and FlipMove with the
  // symmetry steps folded in: row class << 3 | sym gives the moved
  // class << 3 | sym in one read.
  Table16<N_TWIST_SYM * 8, N_MOVES> TwistSymMove{};
  Table16<N_FLIP_SYM * 8, N_MOVES> FlipSymMove{};
  // Two more phase-2 bounds: the edge permutation by the corner comb, and
  // the corner permutation by the edge comb (CubieCube::GetCCombP and
  // GetECombP). MtoECombP is GetECombP at the index of MtoEPerm.
  Table16<N_COMBP, N_MOVES> CCombPMove{};
  Table16<N_COMBP, 16> CCombPConj{};
  Table16<N_COMBP, N_MOVES2> ECombPMove{};
  Table16<N_COMBP, 16> ECombPConj{};
  std::vector<std::uint8_t> MtoECombP;

  // 4-bit depths, eight to an int; 15 marks an entry not yet reached.
  std::vector<std::int32_t> UDSliceTwistPrun =
      std::vector<std::int32_t>(N_SLICE * N_TWIST_SYM / 8 + 1);
  std::vector<std::int32_t> UDSliceFlipPrun = std::vector<std::int32_t>(N_SLICE * N_FLIP_SYM / 8);
  std::vector<std::int32_t> TwistFlipPrun =
      std::vector<std::int32_t>(N_FLIP_SYM * 8 * N_TWIST_SYM / 8);
  std::vector<std::int32_t> MCPermPrun = std::vector<std::int32_t>(N_MPERM * N_PERM_SYM / 8);
  std::vector<std::int32_t> MEPermPrun = std::vector<std::int32_t>(N_MPERM * N_PERM_SYM / 8);
  std::vector<std::int32_t> EPermCCombPPrun = std::vector<std::int32_t>(N_COMBP * N_PERM_SYM / 8);
  std::vector<std::int32_t> CPermECombPPrun = std::vector<std::int32_t>(N_COMBP * N_PERM_SYM / 8);
  NearSubgroupFilter Phase1Near;

  static int GetPruning(const std::vector<std::int32_t>& table, int index) {
    return static_cast<int>(
        (static_cast<std::uint32_t>(table[static_cast<std::size_t>(index >> 3)]) >>
         ((index & 7) << 2)) &
        15u);
  }
  // Stores value into an entry that holds 15 (the only kind the builders set).
  static void SetPruning(std::vector<std::int32_t>& table, int index, int value) {
    auto& word = table[static_cast<std::size_t>(index >> 3)];
    word =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(word) ^
                                  (static_cast<std::uint32_t>(value ^ 15) << ((index & 7) << 2)));
  }

  void InitFlipMove(const SymTables& s);
  void InitTwistMove(const SymTables& s);
  void InitUDSliceMoveConj(const SymTables& s);
  void InitCPermMove(const SymTables& s);
  void InitEPermMove(const SymTables& s);
  void InitMPermMoveConj(const SymTables& s);
  void InitTwistFlipPrun(const SymTables& s);
  void InitSliceTwistPrun(const SymTables& s);
  void InitSliceFlipPrun(const SymTables& s);
  void InitMEPermPrun(const SymTables& s);
  void InitMCPermPrun(const SymTables& s);
  void InitSymMoves(const SymTables& s);
  void InitCCombPMoveConj(const SymTables& s);
  void InitEPermCCombPPrun(const SymTables& s);
  void InitECombPMoveConj(const SymTables& s);
  void InitCPermECombPPrun(const SymTables& s);
  void InitPhase1Near(const SymTables& s) { Phase1Near.Build(s, *this); }
  std::size_t Bytes() const;
};

// Every table of the solver. Tools::Init() builds one for the process;
// Build() makes a fresh one (for measuring the build).
struct Tables {
  SymTables sym;
  CoordCube coord;

  static constexpr int kBuildSteps = 22;
  // Runs build step idx (0..kBuildSteps - 1) of the fixed order; other
  // values do nothing.
  void InitIdx(int idx);
  std::size_t Bytes() const { return sym.Bytes() + coord.Bytes(); }
  static std::unique_ptr<Tables> Build();
};

}  // namespace Skarn::Solvers::Cube333
