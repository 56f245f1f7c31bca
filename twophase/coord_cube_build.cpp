// The table builders. They run in the build-time table generator; the
// library reads their output embedded.

#include <algorithm>
#include <initializer_list>

#include "twophase/coord_cube.h"

namespace Tessel {
namespace {

using Multiply = void (CubieCube::*)(const CubieCube&);

// One scratch cube serves every value: a setter writes only its own array,
// the others carry over, and the fourth turn of each axis undoes the three.
template <class Setter, class Getter>
TableSet::MoveRows BuildMoveTable(int size, Setter set, Getter get, Multiply multiply) {
  TableSet::MoveRows rows(size);
  CubieCube scratch;
  for (int i = 0; i < size; ++i) {
    set(scratch, i);
    for (int axis = 0; axis < 6; ++axis) {
      for (int k = 0; k < 3; ++k) {
        (scratch.*multiply)(CubieCube::moveCube[axis]);
        // Values above 16 bits keep their low half, read back signed.
        rows[i][3 * axis + k] = static_cast<std::int16_t>(get(scratch));
      }
      (scratch.*multiply)(CubieCube::moveCube[axis]);
    }
  }
  return rows;
}

constexpr std::initializer_list<int> kAllMoves{0, 1,  2,  3,  4,  5,  6,  7,  8,
                                               9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr std::initializer_list<int> kPhase2Moves{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// Breadth-first search by full passes over the index range: every entry at
// the current depth gives its unset successors depth + 1.
template <class Successor>
std::vector<std::uint8_t> BuildPruning(std::int32_t entries, std::initializer_list<int> moves,
                                       Successor successor) {
  std::vector<std::uint8_t> table((entries + 1) / 2, 0xFF);
  CoordCube::setPruning(table.data(), 0, 0);
  std::int32_t done = 1;
  for (std::uint8_t depth = 0; done != entries; ++depth) {
    for (std::int32_t i = 0; i < entries; ++i) {
      if (CoordCube::getPruning(table.data(), i) != depth) continue;
      for (int m : moves) {
        const std::int32_t next = successor(i, m);
        if (CoordCube::getPruning(table.data(), next) == 15) {
          CoordCube::setPruning(table.data(), next, static_cast<std::uint8_t>(depth + 1));
          ++done;
        }
      }
    }
  }
  return table;
}

std::vector<std::uint8_t> BuildPhase2Pruning(const TableSet::MoveRows& cornerOrEdge,
                                             const TableSet& t) {
  return BuildPruning(CoordCube::N_SLICE2 * CoordCube::N_URFtoDLF * CoordCube::N_PARITY,
                      kPhase2Moves, [&](std::int32_t i, int m) {
                        const int parity = i % 2;
                        const int u = i / 48;
                        const int s = (i / 2) % 24;
                        return (24 * cornerOrEdge[u][m] + t.FRtoBR_Move[s][m]) * 2 +
                               t.parityMove[parity][m];
                      });
}

std::vector<std::uint8_t> BuildPhase1Pruning(const TableSet::MoveRows& orientation,
                                             const TableSet& t) {
  return BuildPruning(CoordCube::N_SLICE1 * static_cast<std::int32_t>(orientation.size()),
                      kAllMoves, [&](std::int32_t i, int m) {
                        const int s = i % 495;
                        const int o = i / 495;
                        return 495 * orientation[o][m] + t.FRtoBR_Move[24 * s][m] / 24;
                      });
}

template <class Row>
void AppendRows(std::vector<std::uint8_t>& out, const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    for (std::int16_t v : row) {
      const auto u = static_cast<std::uint16_t>(v);
      out.push_back(static_cast<std::uint8_t>(u & 0xFF));
      out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
  }
}

// The phase-2 columns of full move rows.
TableSet::MoveRows Phase2Columns(const TableSet::MoveRows& rows) {
  TableSet::MoveRows out(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t k = 0; k < CoordCube::phase2Moves.size(); ++k) {
      out[i][k] = rows[i][CoordCube::phase2Moves[k]];
    }
  }
  return out;
}

template <std::size_t N>
void AppendColumns(std::vector<std::uint8_t>& out, const TableSet::MoveRows& rows) {
  std::vector<std::array<std::int16_t, N>> narrow(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::copy_n(rows[i].begin(), N, narrow[i].begin());
  }
  AppendRows(out, narrow);
}

}  // namespace

void CoordCube::CoordCube0(TableSet& t) {
  t.twistMove = BuildMoveTable(
      N_TWIST, [](CubieCube& c, int i) { c.setTwist(static_cast<std::int16_t>(i)); },
      [](const CubieCube& c) { return c.getTwist(); }, &CubieCube::cornerMultiply);
}

void CoordCube::CoordCube1(TableSet& t) {
  t.flipMove = BuildMoveTable(
      N_FLIP, [](CubieCube& c, int i) { c.setFlip(static_cast<std::int16_t>(i)); },
      [](const CubieCube& c) { return c.getFlip(); }, &CubieCube::edgeMultiply);
}

void CoordCube::CoordCube2(TableSet& t) {
  t.FRtoBR_Move = BuildMoveTable(
      N_FRtoBR, [](CubieCube& c, int i) { c.setFRtoBR(static_cast<std::int16_t>(i)); },
      [](const CubieCube& c) { return c.getFRtoBR(); }, &CubieCube::edgeMultiply);
}

void CoordCube::CoordCube3(TableSet& t) {
  t.URFtoDLF_Move = BuildMoveTable(
      N_URFtoDLF, [](CubieCube& c, int i) { c.setURFtoDLF(static_cast<std::int16_t>(i)); },
      [](const CubieCube& c) { return c.getURFtoDLF(); }, &CubieCube::cornerMultiply);
}

void CoordCube::CoordCube4(TableSet& t) {
  t.URtoDF_Move = BuildMoveTable(
      N_URtoDF, [](CubieCube& c, int i) { c.setURtoDF(i); },
      [](const CubieCube& c) { return c.getURtoDF(); }, &CubieCube::edgeMultiply);
}

void CoordCube::CoordCube5(TableSet& t) {
  t.URtoUL_Move = BuildMoveTable(
      N_URtoUL, [](CubieCube& c, int i) { c.setURtoUL(static_cast<std::int16_t>(i)); },
      [](const CubieCube& c) { return c.getURtoUL(); }, &CubieCube::edgeMultiply);
}

void CoordCube::CoordCube6(TableSet& t) {
  t.UBtoDF_Move = BuildMoveTable(
      N_UBtoDF, [](CubieCube& c, int i) { c.setUBtoDF(static_cast<std::int16_t>(i)); },
      [](const CubieCube& c) { return c.getUBtoDF(); }, &CubieCube::edgeMultiply);
}

void CoordCube::CoordCube7(TableSet& t) {
  t.MergeURtoULandUBtoDF.resize(336);
  for (int i = 0; i < 336; ++i) {
    for (int j = 0; j < 336; ++j) {
      t.MergeURtoULandUBtoDF[i][j] = static_cast<std::int16_t>(
          CubieCube::getURtoDF(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j)));
    }
  }
}

void CoordCube::CoordCube8(TableSet& t) {
  t.Slice_URFtoDLF_Parity_Prun = BuildPhase2Pruning(t.URFtoDLF_Move, t);
}

void CoordCube::CoordCube9(TableSet& t) {
  t.Slice_URtoDF_Parity_Prun = BuildPhase2Pruning(t.URtoDF_Move, t);
}

void CoordCube::CoordCube10(TableSet& t) {
  t.Slice_Twist_Prun = BuildPhase1Pruning(t.twistMove, t);
}

void CoordCube::CoordCube11(TableSet& t) { t.Slice_Flip_Prun = BuildPhase1Pruning(t.flipMove, t); }

TableSet CoordCube::BuildAll() {
  TableSet t;
  t.parityMove.resize(N_PARITY);
  for (int p = 0; p < N_PARITY; ++p) {
    for (int m = 0; m < N_MOVE; ++m) t.parityMove[p][m] = parityAfter(p, m);
  }
  for (auto* build : {CoordCube0, CoordCube1, CoordCube2, CoordCube3, CoordCube4, CoordCube5,
                      CoordCube6, CoordCube7, CoordCube8, CoordCube9, CoordCube10, CoordCube11}) {
    build(t);
  }
  return t;
}

std::vector<std::uint8_t> CoordCube::Serialize(const TableSet& t) {
  std::vector<std::uint8_t> out;
  for (const auto* rows : {&t.twistMove, &t.flipMove, &t.parityMove, &t.FRtoBR_Move,
                           &t.URFtoDLF_Move, &t.URtoDF_Move, &t.URtoUL_Move}) {
    AppendRows(out, *rows);
  }
  AppendRows(out, t.MergeURtoULandUBtoDF);
  for (const auto* bytes : {&t.Slice_URFtoDLF_Parity_Prun, &t.Slice_URtoDF_Parity_Prun,
                            &t.Slice_Twist_Prun, &t.Slice_Flip_Prun}) {
    out.insert(out.end(), bytes->begin(), bytes->end());
  }
  return out;
}

std::vector<std::uint8_t> CoordCube::SerializeSearchLayout(const TableSet& t) {
  TableSet::MoveRows slice(N_SLICE1), sliceParity(2 * N_SLICE2);
  for (int s = 0; s < N_SLICE1; ++s) {
    for (int m = 0; m < N_MOVE; ++m) slice[s][m] = t.FRtoBR_Move[24 * s][m] / 24;
  }
  for (int sp = 0; sp < 2 * N_SLICE2; ++sp) {
    for (int m = 0; m < N_MOVE; ++m) {
      sliceParity[sp][m] =
          static_cast<std::int16_t>(2 * t.FRtoBR_Move[sp / 2][m] + t.parityMove[sp % 2][m]);
    }
  }
  std::vector<std::uint8_t> out;
  AppendRows(out, slice);
  AppendColumns<10>(out, Phase2Columns(t.URFtoDLF_Move));
  AppendColumns<10>(out, Phase2Columns(t.URtoDF_Move));
  AppendColumns<10>(out, Phase2Columns(sliceParity));
  // Phase-1 moves to bring twist and flip home together, at twist * N_FLIP
  // + flip: a third lower bound beside the two slice tables.
  const auto twistFlip = BuildPruning(N_TWIST * N_FLIP, kAllMoves, [&t](std::int32_t i, int m) {
    return t.twistMove[i / N_FLIP][m] * N_FLIP + t.flipMove[i % N_FLIP][m];
  });
  out.insert(out.end(), twistFlip.begin(), twistFlip.end());
  return out;
}

}  // namespace Tessel
