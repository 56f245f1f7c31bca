#include "scramble/solvers/cube333/search.h"

#include <algorithm>
#include <bit>

#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube333/util.h"

namespace Skarn::Solvers::Cube333 {

// Only the address is kept, so the clock must outlive the Search.
Search::Search(const base::MonotonicClock& clock) : clock_(&clock) {}

int Search::Verify(std::string_view facelets) { return Util::ReadFacelets(facelets, f, cc); }

std::string Search::Solution(std::string_view facelets, int maxDepth, std::int64_t timeOutMs,
                             std::int64_t timeMinMs, int verboseFlags,
                             std::optional<std::string_view> firstAxisRestrictionStr,
                             std::optional<std::string_view> lastAxisRestrictionStr) {
  const int check = Verify(facelets);
  if (check != 0) return "Error " + std::to_string(-check);
  // Every cube has a solution of at most 20 moves, so deeper bounds change
  // nothing; capping them keeps the stacks fixed-size.
  sol = std::min(maxDepth, kMaxDepth) + 1;
  const std::int64_t t = Now();
  timeOutAt = Util::SaturatedSum(t, timeOutMs);
  timeMinAt = Util::SaturatedSum(t, std::min(timeMinMs, timeOutMs));
  verbose = verboseFlags;
  solution.reset();
  if (!Util::ReadAxisRestrictions(firstAxisRestrictionStr, lastAxisRestrictionStr,
                                  firstAxisRestriction, lastAxisRestriction)) {
    return "Error 9";
  }
  return Solve();
}

namespace {

// Conjugation by this symmetry (a quarter turn about the U-D axis) keeps the
// phase-1 subgroup, so it keeps the distance to it; but it is not one of the
// eight symmetries that the twist and flip classes are taken under, so the
// twist-flip table read for the conjugate is a bound of its own.
constexpr int kConjSym = 1;

int SliceTwistBound(const CoordCube& t, int twist, int slice) {
  return CoordCube::GetPruning(t.UDSliceTwistPrun,
                               (twist >> 3) * 495 + t.UDSliceConj[slice][twist & 7]);
}

int SliceFlipBound(const CoordCube& t, int flip, int slice) {
  return CoordCube::GetPruning(t.UDSliceFlipPrun,
                               (flip >> 3) * 495 + t.UDSliceConj[slice][flip & 7]);
}

int TwistFlipBound(const Tables& tables, int twist, int flip) {
  return CoordCube::GetPruning(
      tables.coord.TwistFlipPrun,
      ((twist >> 3) * 336 + (flip >> 3)) << 3 | tables.sym.Sym8MultInv[flip & 7][twist & 7]);
}

}  // namespace

// Coordinates and phase-1 bound of the six conjugates: the cube and its two
// URF rotations, then the same for the inverse cube. A conjugate equal to an
// earlier one (a symmetric cube) is marked and searched only once.
void Search::InitConjugates() {
  const SymTables& s = tables_->sym;
  CubieCube c = cc;
  for (int i = 0; i < 6; ++i) {
    CubieCube conj;
    CubieCube::CornConjugate(c, s.SymInv[kConjSym], conj, s);
    CubieCube::EdgeConjugate(c, s.SymInv[kConjSym], conj, s);
    Phase1Node& n = node0[i];
    n = {c.GetTwistSym(s), c.GetFlipSym(s), c.GetUDSlice() & 0x1FF, conj.GetTwistSym(s),
         conj.GetFlipSym(s)};
    slice[i] = c.GetUDSlice();
    corn0[i] = c.GetCPermSym(s);
    ud8e0[i] = c.GetU4Comb() << 16 | c.GetD4Comb();
    ccomb0[i] = c.GetCCombP();
    repeat[i] = false;
    for (int j = 0; j < i && !repeat[i]; ++j) {
      repeat[i] = n.twist == node0[j].twist && n.flip == node0[j].flip && slice[i] == slice[j] &&
                  corn0[i] == corn0[j] && ud8e0[i] == ud8e0[j];
    }
    if (!repeat[i]) {
      prun[i] = std::max({SliceTwistBound(tables_->coord, n.twist, n.slice),
                          SliceFlipBound(tables_->coord, n.flip, n.slice),
                          TwistFlipBound(*tables_, n.twist, n.flip),
                          TwistFlipBound(*tables_, n.twistConj, n.flipConj)});
    }
    c.URFConjugate();
    if (i == 2) c.InvCubieCube();
  }
}

std::string Search::Solve() {
  tables_ = &Tools::Init();  // the first build counts against the deadlines
  InitConjugates();
  const bool restricted = firstAxisRestriction != -1 || lastAxisRestriction != -1;
  // sol <= kMaxLevels, so depth1 and every stack index stay below kMaxLevels.
  for (depth1 = 0; depth1 < sol; ++depth1) {
    maxDep2 = std::min(12, sol - depth1);
    for (urfIdx = 0; urfIdx < 6; ++urfIdx) {
      if ((restricted && urfIdx >= 3) || repeat[urfIdx]) continue;
      corn[0] = corn0[urfIdx];
      mid4[0] = slice[urfIdx];
      ud8e[0] = ud8e0[urfIdx];
      ccomb[0] = ccomb0[urfIdx];
      valid1 = 0;
      valid2 = 0;
      const int lastAxis = firstAxisRestriction == -1
                               ? -1
                               : 3 * (CubieCube::URFMoveInv[urfIdx][firstAxisRestriction] / 3);
      if (prun[urfIdx] <= depth1 && Phase1(node0[urfIdx], depth1, lastAxis) == 0) {
        return solution.value_or("Error 8");
      }
    }
  }
  return solution.value_or("Error 7");
}

// The children of a phase-1 node come in two passes. The first moves the
// slice, twist and flip of all 18 and reads the two slice bounds, with no
// branches, so that the table reads overlap; the second reads the two
// twist-flip bounds of the children that pass (MovePhase1). A child's fate
// does not depend on the order of the tests, and each pass reads all of its
// bounds: a branch per bound costs more in mispredictions than the reads
// it saves.
inline void Search::SliceBounds(const Tables& tables, const Phase1Node& node,
                                std::array<Phase1Child, CoordCube::N_MOVES>& children) {
  const CoordCube& t = tables.coord;
  for (int m = 0; m < CoordCube::N_MOVES; ++m) {
    Phase1Child& c = children[static_cast<std::size_t>(m)];
    c.node.slice = t.UDSliceMove[node.slice][m] & 0x1FF;
    c.node.twist = t.TwistSymMove[node.twist][m];
    c.node.flip = t.FlipSymMove[node.flip][m];
    c.sliceBound = std::max(SliceTwistBound(t, c.node.twist, c.node.slice),
                            SliceFlipBound(t, c.node.flip, c.node.slice));
  }
}

// Completes `child` (slice, twist and flip set) after move m and returns
// its twist-flip bound, as read directly and for the conjugate.
inline int Search::MovePhase1(const Tables& tables, const Phase1Node& node, int m,
                              Phase1Node& child) {
  const CoordCube& t = tables.coord;
  const int mc = tables.sym.SymMove[kConjSym][m];
  child.twistConj = t.TwistSymMove[node.twistConj][mc];
  child.flipConj = t.FlipSymMove[node.flipConj][mc];
  return std::max(TwistFlipBound(tables, child.twist, child.flip),
                  TwistFlipBound(tables, child.twistConj, child.flipConj));
}

// Whether the filter lets `node` through: it can be within kDepth moves of
// the subgroup. A miss cuts only this child, as the filter knows no distances.
inline bool Search::InReach(const Tables& tables, const Phase1Node& node) {
  return tables.coord.Phase1Near.MayContain(
      NearSubgroupFilter::Key(tables.sym, tables.coord, node.twist, node.flip, node.slice));
}

// A bound above maxl also cuts the other turns of the same face: they are
// one move from this child, and every bound is a distance in its own
// projection.
int Search::Phase1(const Phase1Node& node, int maxl, int lastAxis) {
  if (node.twist >> 3 == 0 && node.flip >> 3 == 0 && node.slice == 0 && maxl < 5) {
    return maxl == 0 ? InitPhase2() : 1;
  }
  std::array<Phase1Child, CoordCube::N_MOVES> children;
  SliceBounds(*tables_, node, children);
  for (int axis = 0; axis < 18; axis += 3) {
    if (axis == lastAxis || axis == lastAxis - 9) continue;
    for (int power = 0; power < 3; ++power) {
      const int m = axis + power;
      Phase1Child& c = children[static_cast<std::size_t>(m)];
      if (c.sliceBound > maxl) break;
      if (c.sliceBound == maxl) continue;
      const int bound = MovePhase1(*tables_, node, m, c.node);
      if (bound > maxl) break;
      if (bound == maxl) continue;
      if (maxl - 1 <= NearSubgroupFilter::kDepth && !InReach(*tables_, c.node)) continue;
      const int level = depth1 - maxl;
      move[static_cast<std::size_t>(level)] = m;
      valid1 = std::min(valid1, level);
      const int r = Phase1(c.node, maxl - 1, axis);
      if (r != 1) return r >> 1;
    }
  }
  return 1;
}

namespace {

int ComposeSlice(int u, int x) { return Util::PermMult[u >> 9][x >> 9] << 9 | (x & 0x1FF); }

}  // namespace

// The phase-2 bounds.
inline int Search::CornerMidBound(const CoordCube& t, int corner, int mid) {
  return CoordCube::GetPruning(t.MCPermPrun, (corner >> 4) * 24 + t.MPermConj[mid][corner & 15]);
}
inline int Search::EdgeMidBound(const CoordCube& t, const Phase2Node& n) {
  return CoordCube::GetPruning(t.MEPermPrun, (n.edge >> 4) * 24 + t.MPermConj[n.mid][n.edge & 15]);
}
inline int Search::CombBound(const CoordCube& t, const Phase2Node& n) {
  return std::max(
      CoordCube::GetPruning(t.EPermCCombPPrun, (n.edge >> 4) * CoordCube::N_COMBP +
                                                   t.CCombPConj[n.ccomb][n.edge & 15]),
      CoordCube::GetPruning(t.CPermECombPPrun, (n.corner >> 4) * CoordCube::N_COMBP +
                                                   t.ECombPConj[n.ecomb][n.corner & 15]));
}

int Search::InitPhase2() {
  if (Now() >= (solution.has_value() ? timeMinAt : timeOutAt)) return 0;
  const SymTables& s = tables_->sym;
  const CoordCube& t = tables_->coord;
  valid2 = std::min(valid2, valid1);
  int cidx = corn[static_cast<std::size_t>(valid1)] >> 4;
  int csym = corn[static_cast<std::size_t>(valid1)] & 15;
  for (int i = valid1; i < depth1; ++i) {
    const int m = move[static_cast<std::size_t>(i)];
    const int x = t.CPermMove[cidx][s.SymMove[csym][m]];
    csym = s.SymMult[x & 15][csym];
    cidx = x >> 4;
    corn[static_cast<std::size_t>(i + 1)] = cidx << 4 | csym;
    const int y = t.UDSliceMove[mid4[static_cast<std::size_t>(i)] & 0x1FF][m];
    mid4[static_cast<std::size_t>(i + 1)] = ComposeSlice(mid4[static_cast<std::size_t>(i)], y);
    ccomb[static_cast<std::size_t>(i + 1)] = t.CCombPMove[ccomb[static_cast<std::size_t>(i)]][m];
  }
  valid1 = depth1;
  const int mid = mid4[static_cast<std::size_t>(depth1)] >> 9;
  int prunValue = CornerMidBound(t, cidx << 4 | csym, mid);
  if (prunValue >= maxDep2) return prunValue > maxDep2 ? 2 : 1;

  int u = ud8e[static_cast<std::size_t>(valid2)] >> 16;
  int d = ud8e[static_cast<std::size_t>(valid2)] & 0xFFFF;
  for (int i = valid2; i < depth1; ++i) {
    const int m = move[static_cast<std::size_t>(i)];
    u = ComposeSlice(u, t.UDSliceMove[u & 0x1FF][m]);
    d = ComposeSlice(d, t.UDSliceMove[d & 0x1FF][m]);
    ud8e[static_cast<std::size_t>(i + 1)] = u << 16 | d;
  }
  valid2 = depth1;

  const auto eIndex = static_cast<std::size_t>(494 - (u & 0x1FF) + (u >> 9) * 70 + (d >> 9) * 1680);
  const Phase2Node node{s.MtoEPerm[eIndex], cidx << 4 | csym, mid,
                        ccomb[static_cast<std::size_t>(depth1)], t.MtoECombP[eIndex]};
  prunValue = std::max(EdgeMidBound(t, node), prunValue);
  if (prunValue >= maxDep2) return prunValue > maxDep2 ? 2 : 1;
  // The comb bounds only skip depths that have no solution; the two bounds
  // above alone decide when the phase-1 parent gives up its other moves
  // (the 2), as in the plain build.
  const int combBound = CombBound(t, node);
  if (combBound >= maxDep2) return 1;

  int lm = 10;
  if (firstAxisRestriction != -1) {
    lm = Util::Std2ud[3 * (CubieCube::URFMoveInv[urfIdx][firstAxisRestriction] / 3) + 1];
  }
  if (depth1 > 0) lm = Util::Std2ud[3 * (move[static_cast<std::size_t>(depth1 - 1)] / 3) + 1];

  for (int depth2 = std::max(prunValue, combBound); depth2 < maxDep2; ++depth2) {
    if (Phase2(node, depth2, depth1, lm)) {
      sol = depth1 + depth2;
      maxDep2 = std::min(12, depth2);
      solution = SolutionText(move, depth1, sol, urfIdx, verbose);
      return Now() < timeMinAt ? 1 : 0;
    }
  }
  return 1;
}

namespace {

// Ckmv2 as masks: the phase-2 moves that may follow each phase-2 move.
constexpr auto kPhase2Next = [] {
  std::array<std::uint32_t, 11> next{};
  for (std::size_t i = 0; i < next.size(); ++i) {
    for (int m = 0; m < CoordCube::N_MOVES2; ++m) {
      if (!Util::Ckmv2[i][static_cast<std::size_t>(m)]) next[i] |= 1u << m;
    }
  }
  return next;
}();

}  // namespace

// The children of a phase-2 node by the moves in `moves`, and the mask of
// those within maxl - 1 of the goal by all four bounds, all read with no
// branches (as in phase 1).
inline std::uint32_t Search::Phase2Children(const Tables& tables, const Phase2Node& node, int maxl,
                                            std::uint32_t moves,
                                            std::array<Phase2Node, CoordCube::N_MOVES2>& children) {
  const SymTables& s = tables.sym;
  const CoordCube& t = tables.coord;
  const int csym = node.corner & 15, esym = node.edge & 15;
  std::uint32_t alive = 0;
  for (; moves != 0; moves &= moves - 1) {
    const int m = std::countr_zero(moves);
    Phase2Node& c = children[static_cast<std::size_t>(m)];
    c.mid = t.MPermMove[node.mid][m];
    const int x = t.CPermMove[node.corner >> 4][s.SymMove[csym][Util::Ud2std[m]]];
    c.corner = (x >> 4) << 4 | s.SymMult[x & 15][csym];
    const int y = t.EPermMove[node.edge >> 4][s.SymMoveUD[esym][m]];
    c.edge = (y >> 4) << 4 | s.SymMult[y & 15][esym];
    c.ccomb = t.CCombPMove[node.ccomb][Util::Ud2std[m]];
    c.ecomb = t.ECombPMove[node.ecomb][m];
    const int bound =
        std::max({CornerMidBound(t, c.corner, c.mid), EdgeMidBound(t, c), CombBound(t, c)});
    alive |= static_cast<std::uint32_t>(bound < maxl) << m;
  }
  return alive;
}

bool Search::Phase2(const Phase2Node& node, int maxl, int depth, int lm) {
  if (maxl == 0) {
    if (lastAxisRestriction != -1 && lm != 10) {
      const int a = 3 * (CubieCube::URFMove[urfIdx][Util::Ud2std[lm]] / 3);
      if (lastAxisRestriction == a || lastAxisRestriction == a + 9) return false;
    }
    return node.edge >> 4 == 0 && node.corner >> 4 == 0 && node.mid == 0;
  }
  std::array<Phase2Node, CoordCube::N_MOVES2> children;
  std::uint32_t alive =
      Phase2Children(*tables_, node, maxl, kPhase2Next[static_cast<std::size_t>(lm)], children);
  for (; alive != 0; alive &= alive - 1) {
    const int m = std::countr_zero(alive);
    if (Phase2(children[static_cast<std::size_t>(m)], maxl - 1, depth + 1, m)) {
      move[static_cast<std::size_t>(depth)] = Util::Ud2std[m];
      return true;
    }
  }
  return false;
}

std::string Search::SolutionText(std::span<const int> moves, int phase1Length, int length,
                                 int urfIdx, int verbose) {
  const int urf = (verbose & INVERSE_SOLUTION) != 0 ? (urfIdx + 3) % 6 : urfIdx;
  std::string text;
  auto write = [&](int s) {
    text += Util::Move2str[CubieCube::URFMove[urf][moves[static_cast<std::size_t>(s)]]];
    text += ' ';
  };
  const bool separator = (verbose & USE_SEPARATOR) != 0;
  if (urf < 3) {
    for (int s = 0; s < phase1Length; ++s) write(s);
    if (separator) text += ".  ";
    for (int s = phase1Length; s < length; ++s) write(s);
  } else {
    for (int s = length - 1; s >= phase1Length; --s) write(s);
    if (separator) text += ".  ";
    for (int s = phase1Length - 1; s >= 0; --s) write(s);
  }
  if ((verbose & APPEND_LENGTH) != 0) text += "(" + std::to_string(length) + "f)";
  return text;
}

}  // namespace Skarn::Solvers::Cube333
