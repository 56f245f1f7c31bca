// The table builders. They run in the build-time table generator; the
// library reads their output embedded.

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "twophase/coord_cube.h"
#include "twophase/near_goal_filter.h"
#include "twophase/symmetry.h"

namespace Tessel {
namespace {

using Multiply = void (CubieCube::*)(const CubieCube&);

// One scratch cube serves every value: a setter writes only its own array,
// the others carry over, and the fourth turn of each axis undoes the three.
template <class Setter, class Getter>
TableSet::MoveRows BuildMoveTable(int size, Setter set, Getter get, Multiply multiply) {
  // Row i holds the value reached from i by each move, so a search can advance a coordinate by
  // lookup without touching a cube.
  TableSet::MoveRows rows(size);
  CubieCube scratch;
  for (int i = 0; i < size; ++i) {
    set(scratch, i);
    // Column 3 * axis + k holds k + 1 clockwise quarter turns of that face. The second pass on
    // axis 1, for example, writes column 4, the half turn of R.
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

// These are column numbers of the move tables, not face numbers.
constexpr std::initializer_list<int> kAllMoves{0, 1,  2,  3,  4,  5,  6,  7,  8,
                                               9, 10, 11, 12, 13, 14, 15, 16, 17};
// Quarter turns of U and D but only half turns of the other four faces: 4, 7, 13 and 16 are the k
// = 1 columns of R, F, L and B. These moves keep twist and flip at zero and the middle-layer edges
// in their layer.
constexpr std::initializer_list<int> kPhase2Moves{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// Breadth-first search by full passes over the index range: every entry at
// the current depth gives its unset successors depth + 1.
template <class Successor>
std::vector<std::uint8_t> BuildPruning(std::int32_t entries, std::initializer_list<int> moves,
                                       Successor successor) {
  // Two four-bit entries share a byte, and an odd count rounds up. Filling with 0xFF sets both
  // halves to 15, the mark of an unset entry, so real depths must stay below 15.
  std::vector<std::uint8_t> table((entries + 1) / 2, 0xFF);
  CoordCube::setPruning(table.data(), 0, 0);
  std::int32_t done = 1;
  // The loop ends only when every entry has been reached, so the given moves must connect the
  // whole index range to entry 0.
  for (std::uint8_t depth = 0; done != entries; ++depth) {
    for (std::int32_t i = 0; i < entries; ++i) {
      // Entries set earlier in this same pass hold depth + 1 and are skipped here, so a pass
      // expands exactly one level.
      if (CoordCube::getPruning(table.data(), i) != depth) continue;
      for (int m : moves) {
        const std::int32_t next = successor(i, m);
        // The first write wins. Levels are expanded in rising order, so that write carries the
        // smallest number of moves.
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
  // The index is (24 * u + s) * 2 + parity. Entry 101 splits into parity 1, s = 50 % 24 = 2 and u
  // = 101 / 48 = 2, and (48 + 2) * 2 + 1 gives 101 again. Phase-2 moves keep s below 24, and the
  // URtoDF values below 20160, so one size fits both callers.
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
  // The index is 495 * o + s, where s says which four positions hold the middle-layer edges, in
  // any order. Entry 1000 splits into s = 10 and o = 2.
  return BuildPruning(CoordCube::N_SLICE1 * static_cast<std::int32_t>(orientation.size()),
                      kAllMoves, [&](std::int32_t i, int m) {
                        const int s = i % 495;
                        const int o = i / 495;
                        // Where those edges go does not depend on their order, so 24 * s, the
                        // value with order 0, stands for all 24 orders, and the division drops the
                        // order after the move.
                        return 495 * orientation[o][m] + t.FRtoBR_Move[24 * s][m] / 24;
                      });
}

void AppendWord(std::vector<std::uint8_t>& out, std::uint16_t word) {
  out.push_back(static_cast<std::uint8_t>(word & 0xFF));
  out.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Every value is stored in 16 bits; the caller's values fit.
template <class Row>
void AppendRows(std::vector<std::uint8_t>& out, const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    for (const auto v : row) AppendWord(out, static_cast<std::uint16_t>(v));
  }
}

void AppendBytes(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Each class list's classAndSymmetry words, once its class count is the one
// the library declares for it.
void AppendClasses(
    std::vector<std::uint8_t>& out,
    std::initializer_list<std::pair<const Symmetry::Classes*, std::size_t>> declared) {
  for (const auto& [classes, count] : declared) {
    if (classes->representatives.size() != count) {
      throw std::logic_error("the class counts differ from those the library declares");
    }
    for (const auto word : classes->classAndSymmetry) AppendWord(out, word);
  }
}

// The near-goal filters of one phase (see near_goal_filter.h), by a
// breadth-first search over state keys from the goal's. expand(key, reach)
// hands reach the keys of the key's successors.
template <class Expand>
std::vector<std::uint8_t> NearGoalFilters(const NearGoalFilter::Layout& layout,
                                          const std::vector<std::uint64_t>& goal, Expand expand) {
  std::unordered_set<std::uint64_t> seen(goal.begin(), goal.end());
  std::vector<std::uint64_t> frontier = goal, next;
  std::vector<std::uint8_t> filters(layout.TotalBytes(), 0);
  for (int distance = 0;; ++distance) {
    for (const auto key : frontier) {
      for (int limit = std::max(distance, layout.firstLimit); limit <= layout.lastLimit; ++limit) {
        NearGoalFilter::Insert(layout, filters.data(), limit, key);
      }
    }
    if (distance == layout.lastLimit) return filters;
    next.clear();
    for (const auto key : frontier) {
      expand(key, [&](std::uint64_t successor) {
        if (seen.insert(successor).second) next.push_back(successor);
      });
    }
    frontier.swap(next);
  }
}

// Every key a state can have: one per symmetry taking its first coordinate
// x to the representative, more than one only when x is symmetric. Entering
// them all makes whichever key the search computes be in the filters.
template <class KeyOf>
void ForEachKey(const Symmetry::Conjugates& images, const Symmetry::Classes& classes,
                std::int32_t x, KeyOf keyOf) {
  const int classAndSymmetry = classes.classAndSymmetry[x];
  const auto representative = classes.representatives[classAndSymmetry >> 3];
  for (int s = 0; s < Symmetry::kCount; ++s) {
    if (images[x][s] == representative) keyOf(classAndSymmetry, s);
  }
}

// The phase-1 coordinates' symmetry tables and the three phase-1 pair
// tables reduced by them (see symmetry.h), in block order.
void AppendPhase1Reduction(std::vector<std::uint8_t>& out, const TableSet& t,
                           const TableSet::MoveRows& slice) {
  const std::vector<int> moves(kAllMoves);
  const auto byTable = [](const TableSet::MoveRows& rows) {
    return [&rows](std::int32_t x, int column) { return rows[x][column]; };
  };
  const auto twist = Symmetry::Conjugate(CoordCube::N_TWIST, moves, byTable(t.twistMove));
  const auto flip = Symmetry::Conjugate(CoordCube::N_FLIP, moves, byTable(t.flipMove));
  const auto sliceImages = Symmetry::Conjugate(CoordCube::N_SLICE1, moves, byTable(slice));
  const auto twistClasses = Symmetry::Classify(twist);
  const auto flipClasses = Symmetry::Classify(flip);
  AppendClasses(out, {{&twistClasses, kTwistClasses}, {&flipClasses, kFlipClasses}});
  AppendRows(out, flip);
  AppendRows(out, sliceImages);
  constexpr std::int32_t kFlips = CoordCube::N_FLIP, kSlices = CoordCube::N_SLICE1;
  const auto twistFlip =
      BuildPruning(CoordCube::N_TWIST * kFlips, kAllMoves, [&t](std::int32_t i, int m) {
        return t.twistMove[i / kFlips][m] * kFlips + t.flipMove[i % kFlips][m];
      });
  const auto entry = [](const std::vector<std::uint8_t>& table, std::int32_t ySize) {
    return [&table, ySize](std::int32_t x, std::int32_t y) {
      return CoordCube::getPruning(table.data(), x * ySize + y);
    };
  };
  AppendBytes(out, Symmetry::ReducedTable(twistClasses, kFlips, entry(twistFlip, kFlips)));
  AppendBytes(out,
              Symmetry::ReducedTable(twistClasses, kSlices, entry(t.Slice_Twist_Prun, kSlices)));
  AppendBytes(out, Symmetry::ReducedTable(flipClasses, kSlices, entry(t.Slice_Flip_Prun, kSlices)));
  // The phase-1 near-goal filters.
  const auto keysOf = [&](int tw, int fl, int sl, const auto& reach) {
    ForEachKey(twist, twistClasses, tw, [&](int classAndSymmetry, int s) {
      reach(NearGoalFilter::Phase1Key(classAndSymmetry, flip[fl][s], sliceImages[sl][s]));
    });
  };
  std::vector<std::uint64_t> goal;
  keysOf(0, 0, 0, [&goal](std::uint64_t key) { goal.push_back(key); });
  AppendBytes(out, NearGoalFilters(
                       NearGoalFilter::kPhase1, goal, [&](std::uint64_t key, const auto& reach) {
                         const int tw = twistClasses.representatives[key / (kFlips * kSlices)];
                         const auto fl = static_cast<int>(key / kSlices % kFlips);
                         const auto sl = static_cast<int>(key % kSlices);
                         for (int m = 0; m < CoordCube::N_MOVE; ++m) {
                           keysOf(t.twistMove[tw][m], t.flipMove[fl][m], slice[sl][m], reach);
                         }
                       }));
}

// The phase-2 columns of full move rows.
TableSet::MoveRows Phase2Columns(const TableSet::MoveRows& rows) {
  // The result keeps the full row width. Column k now means phase2Moves[k], and the columns behind
  // the copied ones stay zero until AppendColumns cuts them off.
  TableSet::MoveRows out(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t k = 0; k < CoordCube::phase2Moves.size(); ++k) {
      out[i][k] = rows[i][CoordCube::phase2Moves[k]];
    }
  }
  return out;
}

// The phase-2 rows (ten columns used) of URFtoDLF, URtoDF and
// 2 * FRtoBR + parity.
struct Phase2Rows {
  TableSet::MoveRows corners, edges, sliceParity;
};

// A quarter turn of U or D cycles four U-D edges and a half turn of a side
// face swaps two of them, both odd; a half turn of U or D is even.
int UdEdgeParityChange(int move) { return move == 1 || move == 10 ? 0 : 1; }

// The parity of the eight U-D edges' order at each 2 * FRtoBR + parity: it
// changes with every move as above, and is 0 at the solved cube.
std::vector<std::int16_t> UdEdgeParities(const TableSet::MoveRows& sliceParity) {
  std::vector<std::int16_t> parity(sliceParity.size(), -1);
  parity[0] = 0;
  std::deque<std::size_t> queue{0};
  while (!queue.empty()) {
    const std::size_t sp = queue.front();
    queue.pop_front();
    for (std::size_t k = 0; k < CoordCube::phase2Moves.size(); ++k) {
      const auto next = static_cast<std::size_t>(sliceParity[sp][k]);
      const auto value =
          static_cast<std::int16_t>(parity[sp] ^ UdEdgeParityChange(CoordCube::phase2Moves[k]));
      if (parity[next] < 0) {
        parity[next] = value;
        queue.push_back(next);
      } else if (parity[next] != value) {
        throw std::logic_error("the U-D edge parity is not a function of the slice coordinate");
      }
    }
  }
  return parity;
}

// The phase-2 tables reduced by symmetry: their first coordinate is made
// whole with a parity bit (URFtoDLF with the corner parity, URtoDF with the
// U-D edge parity), since the symmetries move the pieces it leaves out.
void AppendPhase2Reduction(std::vector<std::uint8_t>& out, const TableSet& t,
                           const Phase2Rows& rows) {
  const std::vector<int> moves(CoordCube::phase2Moves.begin(), CoordCube::phase2Moves.end());
  const auto udEdgeParity = UdEdgeParities(rows.sliceParity);
  const auto whole = [](const TableSet::MoveRows& permutation, auto parityAfter) {
    return [&permutation, parityAfter](std::int32_t x, int k) {
      return 2 * permutation[x / 2][k] + parityAfter(x % 2, CoordCube::phase2Moves[k]);
    };
  };
  const auto nextCorners =
      whole(rows.corners, [](int p, int m) { return CoordCube::parityAfter(p, m); });
  const auto nextEdges = whole(rows.edges, [](int p, int m) { return p ^ UdEdgeParityChange(m); });
  const auto corners = Symmetry::Conjugate(2 * CoordCube::N_URFtoDLF, moves, nextCorners);
  const auto edges = Symmetry::Conjugate(2 * CoordCube::N_URtoDF, moves, nextEdges);
  const auto sliceParity =
      Symmetry::Conjugate(2 * CoordCube::N_SLICE2, moves,
                          [&rows](std::int32_t x, int k) { return rows.sliceParity[x][k]; });
  const auto cornerClasses = Symmetry::Classify(corners);
  const auto edgeClasses = Symmetry::Classify(edges);
  AppendClasses(out, {{&cornerClasses, kCornerClasses}, {&edgeClasses, kEdgeClasses}});
  AppendRows(out, sliceParity);
  for (const auto parity : udEdgeParity) AppendWord(out, static_cast<std::uint16_t>(parity));
  constexpr std::int32_t kSliceParities = 2 * CoordCube::N_SLICE2;
  const auto entry = [](const std::vector<std::uint8_t>& table) {
    return [&table](std::int32_t x, std::int32_t sp) {
      return CoordCube::getPruning(table.data(), kSliceParities * (x / 2) + sp);
    };
  };
  AppendBytes(out, Symmetry::ReducedTable(cornerClasses, kSliceParities,
                                          entry(t.Slice_URFtoDLF_Parity_Prun)));
  AppendBytes(
      out, Symmetry::ReducedTable(edgeClasses, kSliceParities, entry(t.Slice_URtoDF_Parity_Prun)));
  // The U-D edge orders' images, for the phase-2 keys, and the phase-2
  // near-goal filters over keys of corner class, edge order and slice.
  AppendRows(out, edges);
  const auto keysOf = [&](int xc, int xe, int sp, const auto& reach) {
    ForEachKey(corners, cornerClasses, xc, [&](int classAndSymmetry, int s) {
      reach(NearGoalFilter::Phase2Key(classAndSymmetry, edges[xe][s], sliceParity[sp][s]));
    });
  };
  std::vector<std::uint64_t> goal;
  keysOf(0, 0, 0, [&goal](std::uint64_t key) { goal.push_back(key); });
  constexpr std::uint64_t kEdgeOrders = 2 * CoordCube::N_URtoDF;
  AppendBytes(
      out,
      NearGoalFilters(NearGoalFilter::kPhase2, goal, [&](std::uint64_t key, const auto& reach) {
        const int xc = cornerClasses.representatives[key / (kEdgeOrders * kSliceParities)];
        const auto xe = static_cast<int>(key / kSliceParities % kEdgeOrders);
        const auto sp = static_cast<int>(key % kSliceParities);
        for (int k = 0; k < static_cast<int>(moves.size()); ++k) {
          keysOf(nextCorners(xc, k), nextEdges(xe, k), rows.sliceParity[sp][k], reach);
        }
      }));
}

// Writes only the first N columns of each row, so N must not exceed the row width. With N = 10 a
// row takes 20 bytes.
template <std::size_t N>
void AppendColumns(std::vector<std::uint8_t>& out, const TableSet::MoveRows& rows) {
  std::vector<std::array<std::int16_t, N>> narrow(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::copy_n(rows[i].begin(), N, narrow[i].begin());
  }
  AppendRows(out, narrow);
}

}  // namespace

// Twist depends on corners alone, so cornerMultiply is enough. The builders for edge coordinates
// pass edgeMultiply for the same reason.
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
  // Turns that carry these edges out of the U and D layers can give values too large for 16 bits.
  // Phase-2 moves starting below 20160 stay below it, so the columns used by the phase-2 pruning
  // table are exact.
  t.URtoDF_Move = BuildMoveTable(
      N_URtoDF, [](CubieCube& c, int i) { c.setURtoDF(i); },
      [](const CubieCube& c) { return c.getURtoDF(); }, &CubieCube::edgeMultiply);
}

void CoordCube::CoordCube5(TableSet& t) {
  // The setter leaves nine positions with the marker BR, so the scratch edges are no permutation
  // here. The product only moves and copies them, and the getter looks just for its own three
  // edges.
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
  // 336 is 8 * 7 * 6, the placements of three edges within the eight U and D positions. Pairs that
  // claim the same position store -1, and valid results stay below 20160, so the cast keeps them
  // whole.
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
  // The order matters: the last four builders read the move tables made by the earlier ones, and
  // the two phase-2 ones also read parityMove, filled above.
  for (auto* build : {CoordCube0, CoordCube1, CoordCube2, CoordCube3, CoordCube4, CoordCube5,
                      CoordCube6, CoordCube7, CoordCube8, CoordCube9, CoordCube10, CoordCube11}) {
    build(t);
  }
  return t;
}

// Tables are written back to back with no counts or tags between them, so a reader depends on this
// exact order and on the row sizes.
std::vector<std::uint8_t> CoordCube::Serialize(const TableSet& t) {
  std::vector<std::uint8_t> out;
  for (const auto* rows : {&t.twistMove, &t.flipMove, &t.parityMove, &t.FRtoBR_Move,
                           &t.URFtoDLF_Move, &t.URtoDF_Move, &t.URtoUL_Move}) {
    AppendRows(out, *rows);
  }
  AppendRows(out, t.MergeURtoULandUBtoDF);
  for (const auto* bytes : {&t.Slice_URFtoDLF_Parity_Prun, &t.Slice_URtoDF_Parity_Prun,
                            &t.Slice_Twist_Prun, &t.Slice_Flip_Prun}) {
    // Pruning tables are packed bytes already and need no byte-order step.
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
  const Phase2Rows rows{Phase2Columns(t.URFtoDLF_Move), Phase2Columns(t.URtoDF_Move),
                        Phase2Columns(sliceParity)};
  std::vector<std::uint8_t> out;
  AppendRows(out, slice);
  AppendColumns<10>(out, rows.corners);
  AppendColumns<10>(out, rows.edges);
  AppendColumns<10>(out, rows.sliceParity);
  AppendPhase1Reduction(out, t, slice);
  AppendPhase2Reduction(out, t, rows);
  return out;
}

}  // namespace Tessel
