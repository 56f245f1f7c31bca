#include "scramble/solvers/cube333/plain/plain_search.h"

#include <algorithm>

#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube333/util.h"

namespace Skarn::Solvers::Cube333::Plain {

PlainSearch::PlainSearch(const base::MonotonicClock& clock) : clock_(&clock) {}

int PlainSearch::Verify(std::string_view facelets) { return Util::ReadFacelets(facelets, f, cc); }

std::string PlainSearch::Solution(std::string_view facelets, int maxDepth, std::int64_t timeOutMs,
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

// Coordinates and phase-1 bound of the six conjugates: the cube and its two
// URF rotations, then the same for the inverse cube. A conjugate equal to an
// earlier one (a symmetric cube) is marked and searched only once.
void PlainSearch::InitConjugates() {
  const SymTables& s = tables_->sym;
  const CoordCube& t = tables_->coord;
  CubieCube c = cc;
  for (int i = 0; i < 6; ++i) {
    twist[i] = c.GetTwistSym(s);
    flip[i] = c.GetFlipSym(s);
    slice[i] = c.GetUDSlice();
    corn0[i] = c.GetCPermSym(s);
    ud8e0[i] = c.GetU4Comb() << 16 | c.GetD4Comb();
    repeat[i] = false;
    for (int j = 0; j < i && !repeat[i]; ++j) {
      repeat[i] = twist[i] == twist[j] && flip[i] == flip[j] && slice[i] == slice[j] &&
                  corn0[i] == corn0[j] && ud8e0[i] == ud8e0[j];
    }
    if (!repeat[i]) {
      const int sl = slice[i] & 0x1FF;
      prun[i] = std::max({
          CoordCube::GetPruning(t.UDSliceTwistPrun,
                                (twist[i] >> 3) * 495 + t.UDSliceConj[sl][twist[i] & 7]),
          CoordCube::GetPruning(t.UDSliceFlipPrun,
                                (flip[i] >> 3) * 495 + t.UDSliceConj[sl][flip[i] & 7]),
          CoordCube::GetPruning(
              t.TwistFlipPrun, (twist[i] >> 3) * 2688 + ((flip[i] >> 3) << 3 |
                                                         s.Sym8MultInv[flip[i] & 7][twist[i] & 7])),
      });
    }
    c.URFConjugate();
    if (i == 2) c.InvCubieCube();
  }
}

std::string PlainSearch::Solve() {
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
      valid1 = 0;
      valid2 = 0;
      const int lastAxis = firstAxisRestriction == -1
                               ? -1
                               : 3 * (CubieCube::URFMoveInv[urfIdx][firstAxisRestriction] / 3);
      if (prun[urfIdx] <= depth1 &&
          Phase1(twist[urfIdx] >> 3, twist[urfIdx] & 7, flip[urfIdx] >> 3, flip[urfIdx] & 7,
                 slice[urfIdx] & 0x1FF, depth1, lastAxis) == 0) {
        return solution.value_or("Error 8");
      }
    }
  }
  return solution.value_or("Error 7");
}

int PlainSearch::Phase1(int twistc, int tsym, int flipc, int fsym, int slicec, int maxl,
                        int lastAxis) {
  if (twistc == 0 && flipc == 0 && slicec == 0 && maxl < 5) return maxl == 0 ? InitPhase2() : 1;
  const SymTables& s = tables_->sym;
  const CoordCube& t = tables_->coord;
  for (int axis = 0; axis < 18; axis += 3) {
    if (axis == lastAxis || axis == lastAxis - 9) continue;
    for (int power = 0; power < 3; ++power) {
      const int m = axis + power;
      const int slicex = t.UDSliceMove[slicec][m] & 0x1FF;
      int tx = t.TwistMove[twistc][s.Sym8Move[tsym][m]];
      const int tsymx = s.Sym8Mult[tx & 7][tsym];
      tx >>= 3;
      int p = CoordCube::GetPruning(t.UDSliceTwistPrun, tx * 495 + t.UDSliceConj[slicex][tsymx]);
      if (p > maxl) break;
      if (p == maxl) continue;
      int fx = t.FlipMove[flipc][s.Sym8Move[fsym][m]];
      const int fsymx = s.Sym8Mult[fx & 7][fsym];
      fx >>= 3;
      p = CoordCube::GetPruning(t.TwistFlipPrun,
                                (tx * 336 + fx) << 3 | s.Sym8MultInv[fsymx][tsymx]);
      if (p > maxl) break;
      if (p == maxl) continue;
      p = CoordCube::GetPruning(t.UDSliceFlipPrun, fx * 495 + t.UDSliceConj[slicex][fsymx]);
      if (p > maxl) break;
      if (p == maxl) continue;
      const int level = depth1 - maxl;
      move[static_cast<std::size_t>(level)] = m;
      valid1 = std::min(valid1, level);
      const int r = Phase1(tx, tsymx, fx, fsymx, slicex, maxl - 1, axis);
      if (r != 1) return r >> 1;
    }
  }
  return 1;
}

namespace {
int ComposeSlice(int u, int x) { return Util::PermMult[u >> 9][x >> 9] << 9 | (x & 0x1FF); }
}  // namespace

int PlainSearch::InitPhase2() {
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
  }
  valid1 = depth1;
  const int mid = mid4[static_cast<std::size_t>(depth1)] >> 9;
  int prunValue = CoordCube::GetPruning(t.MCPermPrun, cidx * 24 + t.MPermConj[mid][csym]);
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

  int e = s.MtoEPerm[static_cast<std::size_t>(494 - (u & 0x1FF) + (u >> 9) * 70 + (d >> 9) * 1680)];
  const int esym = e & 15;
  e >>= 4;
  prunValue =
      std::max(CoordCube::GetPruning(t.MEPermPrun, e * 24 + t.MPermConj[mid][esym]), prunValue);
  if (prunValue >= maxDep2) return prunValue > maxDep2 ? 2 : 1;

  int lm = 10;
  if (firstAxisRestriction != -1) {
    lm = Util::Std2ud[3 * (CubieCube::URFMoveInv[urfIdx][firstAxisRestriction] / 3) + 1];
  }
  if (depth1 > 0) lm = Util::Std2ud[3 * (move[static_cast<std::size_t>(depth1 - 1)] / 3) + 1];

  for (int depth2 = prunValue; depth2 < maxDep2; ++depth2) {
    if (Phase2(e, esym, cidx, csym, mid, depth2, depth1, lm)) {
      sol = depth1 + depth2;
      maxDep2 = std::min(12, depth2);
      solution = Search::SolutionText(move, depth1, sol, urfIdx, verbose);
      return Now() < timeMinAt ? 1 : 0;
    }
  }
  return 1;
}

bool PlainSearch::Phase2(int eidx, int esym, int cidx, int csym, int mid, int maxl, int depth,
                         int lm) {
  if (maxl == 0) {
    if (lastAxisRestriction != -1 && lm != 10) {
      const int a = 3 * (CubieCube::URFMove[urfIdx][Util::Ud2std[lm]] / 3);
      if (lastAxisRestriction == a || lastAxisRestriction == a + 9) return false;
    }
    return eidx == 0 && cidx == 0 && mid == 0;
  }
  const SymTables& s = tables_->sym;
  const CoordCube& t = tables_->coord;
  for (int m = 0; m < 10; ++m) {
    if (Util::Ckmv2[lm][m]) continue;
    const int midx = t.MPermMove[mid][m];
    const int x = t.CPermMove[cidx][s.SymMove[csym][Util::Ud2std[m]]];
    const int csymx = s.SymMult[x & 15][csym];
    const int cidxx = x >> 4;
    if (CoordCube::GetPruning(t.MCPermPrun, cidxx * 24 + t.MPermConj[midx][csymx]) >= maxl)
      continue;
    const int y = t.EPermMove[eidx][s.SymMoveUD[esym][m]];
    const int esymx = s.SymMult[y & 15][esym];
    const int eidxx = y >> 4;
    if (CoordCube::GetPruning(t.MEPermPrun, eidxx * 24 + t.MPermConj[midx][esymx]) >= maxl)
      continue;
    if (Phase2(eidxx, esymx, cidxx, csymx, midx, maxl - 1, depth + 1, m)) {
      move[static_cast<std::size_t>(depth)] = Util::Ud2std[m];
      return true;
    }
  }
  return false;
}

}  // namespace Skarn::Solvers::Cube333::Plain
