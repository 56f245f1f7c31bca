#include "scramble/solvers/cube333/coord_cube.h"

#include <algorithm>
#include <span>

#include "scramble/solvers/cube333/util.h"

namespace Skarn::Solvers::Cube333 {

// Only class representatives get a row, taken from FlipS2R. Each entry packs the resulting class
// in the upper bits and one of eight symmetries in the low three, which the pruning builders split
// with >> 3 and & 7.
void CoordCube::InitFlipMove(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_FLIP_SYM; ++i) {
    c.SetFlip(s.FlipS2R[static_cast<std::size_t>(i)]);
    for (int m = 0; m < N_MOVES; ++m) {
      CubieCube::EdgeMult(c, s.MoveCube[m], d);
      FlipMove[i][m] = static_cast<std::uint16_t>(d.GetFlipSym(s));
    }
  }
}

void CoordCube::InitTwistMove(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_TWIST_SYM; ++i) {
    c.SetTwist(s.TwistS2R[static_cast<std::size_t>(i)]);
    for (int m = 0; m < N_MOVES; ++m) {
      CubieCube::CornMult(c, s.MoveCube[m], d);
      TwistMove[i][m] = static_cast<std::uint16_t>(d.GetTwistSym(s));
    }
  }
}

namespace {
// perm << 9 | comb of x applied after u: the comb is x's, the orders compose.
int ComposeSlice(int u, int x) { return Util::PermMult[u >> 9][x >> 9] << 9 | (x & 0x1FF); }
}  // namespace

// Fills the slice moves in two passes. The first multiplies real cubes for the quarter turns only;
// the second chains those entries into half and reverse turns. An entry holds the order of the
// four slice edges above bit 9 and their places, 0 to 494, in the low nine bits.
void CoordCube::InitUDSliceMoveConj(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_SLICE; ++i) {
    c.SetUDSlice(i);
    for (int m = 0; m < N_MOVES; m += 3) {
      CubieCube::EdgeMult(c, s.MoveCube[m], d);
      UDSliceMove[i][m] = static_cast<std::uint16_t>(d.GetUDSlice());
    }
    for (int k = 0; k < 8; ++k) {
      // Steps of two pick eight of the sixteen symmetries, matching the three symmetry bits of
      // twist and flip. The order bits are dropped because this table is indexed and read by place
      // alone.
      CubieCube::EdgeConjugate(c, s.SymInv[2 * k], d, s);
      UDSliceConj[i][k] = static_cast<std::uint16_t>(d.GetUDSlice() & 0x1FF);
    }
  }
  // Needs the first pass complete for all rows, because a chained turn reads the quarter-turn
  // entry of whichever row u has reached. For m = 3, k = 1 writes column 4 and k = 2 writes column
  // 5.
  for (int i = 0; i < N_SLICE; ++i) {
    for (int m = 0; m < N_MOVES; m += 3) {
      int u = UDSliceMove[i][m];
      for (int k = 1; k < 3; ++k) {
        u = ComposeSlice(u, UDSliceMove[u & 0x1FF][m]);
        UDSliceMove[i][m + k] = static_cast<std::uint16_t>(u);
      }
    }
  }
}

// Corner permutations borrow the edge representatives in EPermS2R, so a class number stands for
// the same raw code in both tables. The packed symmetry takes four bits here, not three.
void CoordCube::InitCPermMove(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_PERM_SYM; ++i) {
    c.SetCPerm(s.EPermS2R[static_cast<std::size_t>(i)]);
    for (int m = 0; m < N_MOVES; ++m) {
      CubieCube::CornMult(c, s.MoveCube[m], d);
      CPermMove[i][m] = static_cast<std::uint16_t>(d.GetCPermSym(s));
    }
  }
}

void CoordCube::InitEPermMove(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_PERM_SYM; ++i) {
    c.SetEPerm(s.EPermS2R[static_cast<std::size_t>(i)]);
    // j counts the ten phase-two moves, and Ud2std translates it to the ordinary move number that
    // indexes MoveCube.
    for (int j = 0; j < N_MOVES2; ++j) {
      CubieCube::EdgeMult(c, s.MoveCube[Util::Ud2std[j]], d);
      EPermMove[i][j] = static_cast<std::uint16_t>(d.GetEPermSym(s));
    }
  }
}

void CoordCube::InitMPermMoveConj(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_MPERM; ++i) {
    c.SetMPerm(i);
    for (int j = 0; j < N_MOVES2; ++j) {
      CubieCube::EdgeMult(c, s.MoveCube[Util::Ud2std[j]], d);
      MPermMove[i][j] = static_cast<std::uint16_t>(d.GetMPerm());
    }
    for (int k = 0; k < 16; ++k) {
      CubieCube::EdgeConjugate(c, s.SymInv[k], d, s);
      MPermConj[i][k] = static_cast<std::uint16_t>(d.GetMPerm());
    }
  }
}

namespace {

template <std::size_t Classes>
void FoldSymMove(const CoordCube::Table16<Classes, CoordCube::N_MOVES>& move, const SymTables& s,
                 CoordCube::Table16<Classes * 8, CoordCube::N_MOVES>& symMove) {
  for (std::size_t c = 0; c < Classes; ++c) {
    for (int sym = 0; sym < 8; ++sym) {
      for (int m = 0; m < CoordCube::N_MOVES; ++m) {
        const int x = move[c][s.Sym8Move[sym][m]];
        symMove[c << 3 | sym][m] =
            static_cast<std::uint16_t>((x >> 3) << 3 | s.Sym8Mult[x & 7][sym]);
      }
    }
  }
}

}  // namespace

void CoordCube::InitSymMoves(const SymTables& s) {
  FoldSymMove(TwistMove, s, TwistSymMove);
  FoldSymMove(FlipMove, s, FlipSymMove);
}

void CoordCube::InitECombPMoveConj(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_COMBP; ++i) {
    c.SetECombP(i);
    for (int j = 0; j < N_MOVES2; ++j) {
      CubieCube::EdgeMult(c, s.MoveCube[Util::Ud2std[j]], d);
      ECombPMove[i][j] = static_cast<std::uint16_t>(d.GetECombP());
    }
    for (int k = 0; k < 16; ++k) {
      CubieCube::EdgeConjugate(c, s.SymInv[k], d, s);
      ECombPConj[i][k] = static_cast<std::uint16_t>(d.GetECombP());
    }
  }
  MtoECombP.resize(40320);
  for (int i = 0; i < 40320; ++i) {
    c.SetEPerm(i);
    const int u = c.GetU4Comb(), dd = c.GetD4Comb();
    MtoECombP[static_cast<std::size_t>(494 - (u & 0x1FF) + (u >> 9) * 70 + (dd >> 9) * 1680)] =
        static_cast<std::uint8_t>(c.GetECombP());
  }
}

void CoordCube::InitCCombPMoveConj(const SymTables& s) {
  CubieCube c, d;
  for (int i = 0; i < N_COMBP; ++i) {
    c.SetCCombP(i);
    for (int m = 0; m < N_MOVES; ++m) {
      CubieCube::CornMult(c, s.MoveCube[m], d);
      CCombPMove[i][m] = static_cast<std::uint16_t>(d.GetCCombP());
    }
    for (int k = 0; k < 16; ++k) {
      CubieCube::CornConjugate(c, s.SymInv[k], d, s);
      CCombPConj[i][k] = static_cast<std::uint16_t>(d.GetCCombP());
    }
  }
}

namespace {

// The bits set in a symmetry mask, in ascending order.
template <class Fn>
void ForEachBit(int mask, int from, Fn fn) {
  for (int j = from; mask >> j != 0; ++j) {
    if ((mask >> j & 1) != 0) fn(j);
  }
}

}  // namespace

// Breadth-first fill over twist class, flip class and the symmetry between their frames. Up to
// depth 6 each sweep expands the entries of the current depth; from depth 7 it scans the unreached
// entries for a neighbour at the current depth, which is cheaper once few remain. That reversal is
// valid because the inverse of each move is also a move.
void CoordCube::InitTwistFlipPrun(const SymTables& s) {
  constexpr int kN = N_TWIST_SYM * N_FLIP_SYM * 8;
  constexpr int kInverseAfter = 6;
  auto& table = TwistFlipPrun;
  std::fill(table.begin(), table.end(), -1);
  // Twist class 0 with flip class 0 is the goal in all eight relative frames, so eight entries
  // start at depth 0 and done starts at 8.
  for (int i = 0; i < 8; ++i) SetPruning(table, i, 0);
  int done = 8;
  int depth = 0;
  while (done < kN) {
    const bool inverse = depth > kInverseAfter;
    const int select = inverse ? 15 : depth;
    const int check = inverse ? depth : 15;
    ++depth;
    for (int i = 0; i < kN; ++i) {
      if (GetPruning(table, i) != select) continue;
      // 2688 is 336 flip classes times 8 symmetries. Index 2700 gives t = 1 with remainder 12,
      // hence f = 1 and k = 4.
      const int t = i / 2688, f = (i % 2688) >> 3, k = i & 7;
      for (int m = 0; m < N_MOVES; ++m) {
        int tx = TwistMove[t][m];
        const int tsym = tx & 7;
        tx >>= 3;
        // The flip is held in a frame that differs by k, so the move is renamed through Sym8Move
        // before the lookup; the next line re-expresses the resulting symmetry relative to the
        // moved twist's frame.
        int fx = FlipMove[f][s.Sym8Move[k][m]];
        const int fsym = s.Sym8MultInv[s.Sym8Mult[fx & 7][k]][tsym];
        fx >>= 3;
        const int idx = (tx * N_FLIP_SYM + fx) << 3 | fsym;
        if (GetPruning(table, idx) != check) continue;
        ++done;
        if (inverse) {
          SetPruning(table, i, depth);
          // One neighbour settles entry i. Going on could store a second time, and SetPruning
          // works only on an entry still holding 15.
          break;
        }
        SetPruning(table, idx, depth);
        const int st = s.SymStateTwist[static_cast<std::size_t>(tx)];
        const int sf = s.SymStateFlip[static_cast<std::size_t>(fx)];
        // A state mask of 1 has just the identity, so the pair has no equivalent indices.
        // Otherwise a representative maps to itself under several symmetries, and the aliases
        // below must receive the same depth.
        if (st == 1 && sf == 1) continue;
        ForEachBit(sf, 0, [&](int j) {
          const int fs = s.Sym8MultInv[fsym][j];
          ForEachBit(st, 0, [&](int b) {
            const int e = tx * 2688 + (fx << 3 | s.Sym8MultInv[fs][b]);
            if (GetPruning(table, e) == 15) {
              SetPruning(table, e, depth);
              ++done;
            }
          });
        });
      }
    }
  }
}

namespace {

// A pruning table over (sym class, raw) pairs: raw moves are conjugated into
// the frame of the class's representative. A move map makes it a phase-2
// table: its moves are the ten phase-2 moves, and the map takes them to the
// columns of that side's 18-move table.
template <std::size_t NRaw, std::size_t RawMoves, std::size_t RawSyms, std::size_t NSym,
          std::size_t SymMoves>
void InitRawSymPrun(std::vector<std::int32_t>& table, int invDepth,
                    const std::array<std::array<std::uint16_t, RawMoves>, NRaw>& rawMove,
                    const std::array<std::array<std::uint16_t, RawSyms>, NRaw>& rawConj,
                    const std::array<std::array<std::uint16_t, SymMoves>, NSym>& symMove,
                    const std::vector<std::uint16_t>& symState, const std::int8_t* symSwitch,
                    const int* rawMoveMap, const int* symMoveMap, int symShift) {
  constexpr int kNRaw = static_cast<int>(NRaw);
  const int moves = rawMoveMap == nullptr && symMoveMap == nullptr ? static_cast<int>(RawMoves)
                                                                   : CoordCube::N_MOVES2;
  const auto column = [](const int* map, int m) { return map == nullptr ? m : map[m]; };
  constexpr int kN = static_cast<int>(NRaw * NSym);
  const int symMask = (1 << symShift) - 1;
  std::fill_n(table.begin(), (kN + 7) / 8, -1);
  CoordCube::SetPruning(table, 0, 0);
  int done = 1;
  int depth = 0;
  while (done < kN) {
    const bool inverse = depth > invDepth;
    const int select = inverse ? 15 : depth;
    const int check = inverse ? depth : 15;
    ++depth;
    for (int i = 0; i < kN; ++i) {
      if ((i & 7) == 0 && !inverse && table[static_cast<std::size_t>(i >> 3)] == -1) {
        i += 7;
        continue;
      }
      if (CoordCube::GetPruning(table, i) != select) continue;
      const int raw = i % kNRaw, sym = i / kNRaw;
      for (int m = 0; m < moves; ++m) {
        int sx = symMove[sym][column(symMoveMap, m)];
        const int rx = rawConj[rawMove[raw][column(rawMoveMap, m)] & 0x1FF][sx & symMask];
        sx >>= symShift;
        const int idx = sx * kNRaw + rx;
        if (CoordCube::GetPruning(table, idx) != check) continue;
        ++done;
        if (inverse) {
          CoordCube::SetPruning(table, i, depth);
          break;
        }
        CoordCube::SetPruning(table, idx, depth);
        ForEachBit(symState[static_cast<std::size_t>(sx)], 1, [&](int j) {
          const int conj = symSwitch == nullptr ? j : j ^ symSwitch[j];
          const int e = sx * kNRaw + rawConj[rx][static_cast<std::size_t>(conj)];
          if (CoordCube::GetPruning(table, e) == 15) {
            CoordCube::SetPruning(table, e, depth);
            ++done;
          }
        });
      }
    }
  }
}

}  // namespace

void CoordCube::InitSliceTwistPrun(const SymTables& s) {
  InitRawSymPrun(UDSliceTwistPrun, 6, UDSliceMove, UDSliceConj, TwistMove, s.SymStateTwist, nullptr,
                 nullptr, nullptr, 3);
}

void CoordCube::InitSliceFlipPrun(const SymTables& s) {
  InitRawSymPrun(UDSliceFlipPrun, 6, UDSliceMove, UDSliceConj, FlipMove, s.SymStateFlip, nullptr,
                 nullptr, nullptr, 3);
}

void CoordCube::InitMEPermPrun(const SymTables& s) {
  InitRawSymPrun(MEPermPrun, 7, MPermMove, MPermConj, EPermMove, s.SymStatePerm, nullptr, nullptr,
                 nullptr, 4);
}

void CoordCube::InitMCPermPrun(const SymTables& s) {
  InitRawSymPrun(MCPermPrun, 10, MPermMove, MPermConj, CPermMove, s.SymStatePerm,
                 CubieCube::E2C.data(), nullptr, Util::Ud2std.data(), 4);
}

void CoordCube::InitCPermECombPPrun(const SymTables& s) {
  InitRawSymPrun(CPermECombPPrun, 10, ECombPMove, ECombPConj, CPermMove, s.SymStatePerm,
                 CubieCube::E2C.data(), nullptr, Util::Ud2std.data(), 4);
}

void CoordCube::InitEPermCCombPPrun(const SymTables& s) {
  InitRawSymPrun(EPermCCombPPrun, 8, CCombPMove, CCombPConj, EPermMove, s.SymStatePerm, nullptr,
                 Util::Ud2std.data(), nullptr, 4);
}

std::size_t CoordCube::Bytes() const {
  std::size_t bytes = sizeof(UDSliceMove) + sizeof(TwistMove) + sizeof(FlipMove) +
                      sizeof(UDSliceConj) + sizeof(CPermMove) + sizeof(EPermMove) +
                      sizeof(MPermMove) + sizeof(MPermConj) + sizeof(TwistSymMove) +
                      sizeof(FlipSymMove) + sizeof(CCombPMove) + sizeof(CCombPConj) +
                      sizeof(ECombPMove) + sizeof(ECombPConj) + MtoECombP.size();
  for (const auto* t : {&UDSliceTwistPrun, &UDSliceFlipPrun, &TwistFlipPrun, &MCPermPrun,
                        &MEPermPrun, &EPermCCombPPrun, &CPermECombPPrun}) {
    bytes += t->size() * sizeof(std::int32_t);
  }
  return bytes + Phase1Near.Bytes();
}

void Tables::InitIdx(int idx) {
  switch (idx) {
    case 0:
      sym.InitMove();
      break;
    case 1:
      sym.InitSym();
      break;
    case 2:
      sym.InitFlipSym2Raw();
      break;
    case 3:
      sym.InitTwistSym2Raw();
      break;
    case 4:
      sym.InitPermSym2Raw();
      break;
    case 5:
      coord.InitFlipMove(sym);
      break;
    case 6:
      coord.InitTwistMove(sym);
      break;
    case 7:
      coord.InitUDSliceMoveConj(sym);
      break;
    case 8:
      coord.InitCPermMove(sym);
      break;
    case 9:
      coord.InitEPermMove(sym);
      break;
    case 10:
      coord.InitMPermMoveConj(sym);
      break;
    case 11:
      coord.InitTwistFlipPrun(sym);
      break;
    case 12:
      coord.InitSliceTwistPrun(sym);
      break;
    case 13:
      coord.InitSliceFlipPrun(sym);
      break;
    case 14:
      coord.InitMEPermPrun(sym);
      break;
    case 15:
      coord.InitMCPermPrun(sym);
      break;
    case 16:
      coord.InitCCombPMoveConj(sym);
      break;
    case 17:
      coord.InitEPermCCombPPrun(sym);
      break;
    case 18:
      coord.InitSymMoves(sym);
      break;
    case 19:
      coord.InitECombPMoveConj(sym);
      break;
    case 20:
      coord.InitCPermECombPPrun(sym);
      break;
    case 21:
      coord.InitPhase1Near(sym);
      break;
    default:
      break;
  }
}

std::unique_ptr<Tables> Tables::Build() {
  auto tables = std::make_unique<Tables>();
  for (int idx = 0; idx < kBuildSteps; ++idx) tables->InitIdx(idx);
  return tables;
}

}  // namespace Skarn::Solvers::Cube333
