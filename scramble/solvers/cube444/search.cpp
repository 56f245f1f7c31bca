#include "scramble/solvers/cube444/search.h"

#include <algorithm>
#include <stdexcept>

#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube444/center1.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/util.h"
#include "scramble/utils/built_once.h"

namespace Skarn::Solvers::Cube444 {

Search::Search(const base::MonotonicClock& clock) : search333(clock) {}

const Tables& Search::Init() {
  Cube333::Tools::Init();  // for the last stage
  return Utils::BuiltOnce<Tables>();
}

void Search::CheckCube(FullCube& c) {
  const auto isPermutation = [](const auto& arr, int n) {
    unsigned seen = 0;
    for (const int v : arr) {
      if (v < 0 || v >= n || (seen >> v & 1u) != 0) return false;
      seen |= 1u << v;
    }
    return true;
  };
  if (!isPermutation(c.GetEdge().Ep, 24)) {
    throw std::invalid_argument("4x4x4 cube: the edges are not a permutation of 0..23");
  }
  std::array<int, 6> colours{};
  for (const int v : c.GetCenter().Ct) {
    if (v < 0 || v >= 6) throw std::invalid_argument("4x4x4 cube: a centre colour outside 0..5");
    ++colours[static_cast<std::size_t>(v)];
  }
  if (std::any_of(colours.begin(), colours.end(), [](int n) { return n != 4; })) {
    throw std::invalid_argument("4x4x4 cube: not four centres of each colour");
  }
  const CornerCube& k = c.GetCorner();
  if (!isPermutation(k.cp, 8)) {
    throw std::invalid_argument("4x4x4 cube: the corners are not a permutation of 0..7");
  }
  int twist = 0;
  for (const int o : k.co) {
    if (o < 0 || o > 2) throw std::invalid_argument("4x4x4 cube: a corner twist outside 0..2");
    twist += o;
  }
  if (twist % 3 != 0) {
    throw std::invalid_argument("4x4x4 cube: the corner twists do not add up to a multiple of 3");
  }
}

std::string Search::Solve(const std::vector<int>& moveseq) {
  for (const int m : moveseq) {
    if (m < 0 || m >= Moves::N_MOVES) {
      throw std::invalid_argument("4x4x4 move outside 0..35: " + std::to_string(m));
    }
  }
  cubeToSolve = FullCube(moveseq);
  DoSearch();
  return solution_;
}

std::string Search::Solve(std::string_view scramble) { return Solve(Util::Tomove(scramble)); }

std::string Search::Solve(const FullCube& c) {
  Calc(c);
  return solution_;
}

void Search::Calc(const FullCube& c) {
  // The result text is read from the buffer's start, so the search begins
  // from c's current state with an empty list.
  FullCube current = c;
  cubeToSolve = FullCube(current.GetEdge(), current.GetCenter(), current.GetCorner());
  DoSearch();
}

std::string Search::RandomState(Utils::RandomRef r) {
  cubeToSolve = FullCube(r);
  DoSearch();
  return solution_;
}

std::vector<int> Search::RandomMoves(Utils::RandomRef r) {
  std::vector<int> moves;
  int previous = Moves::eom;
  for (int i = 0; i < 40; ++i) {
    int m;
    do {
      m = static_cast<int>(r.Next(27));
    } while (Moves::Ckmv[static_cast<std::size_t>(previous)][static_cast<std::size_t>(m)]);
    moves.push_back(m);
    previous = m;
  }
  return moves;
}

std::string Search::RandomMove(Utils::RandomRef r) { return Solve(RandomMoves(r)); }

void Search::DoSearch() {
  t_ = &Init();
  solution_.clear();
  CheckCube(cubeToSolve);
  std::array<int, 3> syms{};
  for (int k = 0; k < 3; ++k) {
    syms[static_cast<std::size_t>(k)] = Center1(cubeToSolve.GetCenter(), k).Getsym(t_->center1);
  }
  p1SolsCnt = 0;
  arr2idx = 0;
  p1sols.Clear();
  Phase1(syms);
  p1sols.TakeSorted(p1sorted);
  if (p1sorted.empty()) throw std::runtime_error("4x4x4 search: phase 1 found no solution");
  Phase2(p1sorted);
  Finish(Phase3());
}

// Axis 2 (R/L) first, then 0 (U/D), then 1 (F/B), at each length.
void Search::Phase1(const std::array<int, 3>& syms) {
  const auto& prun = t_->center1.Csprun;
  std::array<int, 3> p{};
  for (std::size_t k = 0; k < 3; ++k) p[k] = prun[static_cast<std::size_t>(syms[k] >> 6)];
  for (length1 = *std::min_element(p.begin(), p.end()); length1 < 100; ++length1) {
    for (const int k : {2, 0, 1}) {
      const auto u = static_cast<std::size_t>(k);
      if (p[u] <= length1 && Search1(syms[u] >> 6, syms[u] & 63, length1, -1, 0)) return;
    }
  }
}

bool Search::Search1(int ct, int sym, int maxl, int lm, int depth) {
  const Center1Tables& t = t_->center1;
  if (ct == 0) return maxl == 0 && Init2(sym);
  for (int a = 0; a < 27; a += 3) {
    if (a == lm || a == lm - 9 || a == lm - 18) continue;
    for (int m = a; m < a + 3; ++m) {
      const std::uint32_t x = t.Ctsmv[static_cast<std::size_t>(ct)][static_cast<std::size_t>(
          t.Symmove[static_cast<std::size_t>(sym)][static_cast<std::size_t>(m)])];
      const int p = t.Csprun[x >> 6];
      if (p > maxl) break;
      if (p == maxl) continue;
      move1[static_cast<std::size_t>(depth)] = m;
      if (Search1(static_cast<int>(x >> 6), t.Symmult[static_cast<std::size_t>(sym)][x & 63],
                  maxl - 1, a, depth + 1)) {
        return true;
      }
    }
  }
  return false;
}

bool Search::Init2(int sym) {
  c1 = cubeToSolve;
  for (int i = 0; i < length1; ++i) c1.Move(move1[static_cast<std::size_t>(i)]);
  // Turn the cube so that the gathered axis lies on R and L.
  int nextSym;
  switch (t_->center1.Finish[static_cast<std::size_t>(sym)]) {
    case 735470:
      add1 = false;
      nextSym = 0;
      break;
    case 12869:
      c1.Move(Moves::ux1);
      c1.Move(Moves::dx3);
      add1 = true;
      nextSym = 34;
      break;
    case 0:
      c1.Move(Moves::fx1);
      c1.Move(Moves::bx3);
      add1 = true;
      nextSym = 19;
      break;
    default:
      throw std::logic_error("4x4x4 search: phase 1 ended off its goal");
  }
  ct2.Set(c1.GetCenter(), c1.GetEdge().GetParity());
  c1.Value = t_->center2.Ctprun[static_cast<std::size_t>(ct2.Getct() * 70 + ct2.Getrl())] + length1;
  c1.Length1 = length1;
  c1.Add1 = add1;
  c1.Sym = nextSym;
  p1sols.Add(c1);
  return ++p1SolsCnt == PHASE1_SOLUTIONS;
}

void Search::Phase2(const std::vector<FullCube>& p1) {
  // The cap on the phase-2 length grows only when a whole pass fails.
  for (int cap = 9; cap <= kMaxPhaseLength; ++cap) {
    for (int L = p1[0].Value; L < 100; ++L) {
      for (const FullCube& entry : p1) {
        if (entry.Value > L) break;
        if (L - entry.Length1 > cap) continue;
        c1 = entry;
        ct2.Set(c1.GetCenter(), c1.GetEdge().GetParity());
        length1 = entry.Length1;
        length2 = L - length1;
        if (Search2(ct2.Getct(), ct2.Getrl(), length2, 28, 0)) return;
      }
    }
  }
  // A cube near the goal (the solved one, say) has fewer phase-2 solutions
  // than the search keeps: phase 3 goes on with those found.
  if (arr2idx == 0)
    throw std::runtime_error("4x4x4 search: phase 2 found no solution within 20 moves");
}

bool Search::Search2(int ct, int rl, int maxl, int lm, int depth) {
  const Center2Tables& t = t_->center2;
  if (ct == 0 && t.Ctprun[static_cast<std::size_t>(rl)] == 0) return maxl == 0 && Init3();
  for (int m = 0; m < 23; ++m) {
    if (Moves::Ckmv2[static_cast<std::size_t>(lm)][static_cast<std::size_t>(m)]) {
      m = Moves::SkipAxis2[static_cast<std::size_t>(m)];
      continue;
    }
    const int ctx = t.Ctmv[static_cast<std::size_t>(ct)][static_cast<std::size_t>(m)];
    const int rlx = t.Rlmv[static_cast<std::size_t>(rl)][static_cast<std::size_t>(m)];
    const int p = t.Ctprun[static_cast<std::size_t>(ctx * 70 + rlx)];
    if (p < maxl) {
      move2[static_cast<std::size_t>(depth)] = Moves::Move2std[static_cast<std::size_t>(m)];
      if (Search2(ctx, rlx, maxl - 1, m, depth + 1)) return true;
    } else if (p > maxl) {
      m = Moves::SkipAxis2[static_cast<std::size_t>(m)];
    }
  }
  return false;
}

bool Search::Init3() {
  c2 = c1;
  for (int i = 0; i < length2; ++i) c2.Move(move2[static_cast<std::size_t>(i)]);
  if (!c2.CheckEdge()) return false;
  const int parity = e12.Set(c2.GetEdge());
  ct3.Set(c2.GetCenter(), parity ^ c2.GetCorner().GetParity());
  const int b = ct3.Getct();
  const int e = Edge3::Getprun(e12.Getsym(t_->edge3), t_->edge3);
  FullCube& slot = arr2[static_cast<std::size_t>(arr2idx++)];
  slot = c2;
  slot.Value = length1 + length2 + std::max<int>(e, t_->center3.Prun[static_cast<std::size_t>(b)]);
  slot.Length2 = length2;
  return arr2idx == PHASE2_SOLUTIONS;
}

int Search::Phase3() {
  std::stable_sort(arr2.begin(), arr2.begin() + arr2idx,
                   [](const FullCube& a, const FullCube& b) { return a.Value < b.Value; });
  const int n = std::min(arr2idx, PHASE3_ATTEMPTS);
  for (int cap = 13; cap <= kMaxPhaseLength; ++cap) {
    for (int L = arr2[0].Value; L < 100; ++L) {
      for (int i = 0; i < n; ++i) {
        FullCube& c = arr2[static_cast<std::size_t>(i)];
        if (c.Value > L) break;
        const int r = L - c.Length1 - c.Length2;
        if (r > cap) continue;
        const int parity = e12.Set(c.GetEdge());
        ct3.Set(c.GetCenter(), parity ^ c.GetCorner().GetParity());
        const int ct = ct3.Getct();
        const int edge = e12.Get(10);
        const int prun = Edge3::Getprun(e12.Getsym(t_->edge3), t_->edge3);
        if (r >= prun && Search3(edge, ct, prun, r, 20, 0)) {
          length3 = r;
          return i;
        }
      }
    }
  }
  throw std::runtime_error("4x4x4 search: phase 3 found no solution within 20 moves");
}

bool Search::Search3(int edge, int ct, int prun, int maxl, int lm, int depth) {
  if (maxl == 0) return edge == 0 && ct == 0;
  const Edge3Tables& et = t_->edge3;
  const Center3Tables& ct3t = t_->center3;
  Edge3& here = tempe[static_cast<std::size_t>(depth)];
  here.Set(edge);
  for (int m = 0; m < 17; ++m) {
    if (Moves::Ckmv3[static_cast<std::size_t>(lm)][static_cast<std::size_t>(m)]) {
      m = Moves::SkipAxis3[static_cast<std::size_t>(m)];
      continue;
    }
    // Only the quarter and outer half turns skip the rest of their face
    // group on a bound above maxl; the wide half turns stand alone.
    const auto skipOrNext = [&m, maxl](int bound) {
      if (m < 14 && bound > maxl) m = Moves::SkipAxis3[static_cast<std::size_t>(m)];
    };
    const int ctx = ct3t.Ctmove[static_cast<std::size_t>(ct)][static_cast<std::size_t>(m)];
    const int p = ct3t.Prun[static_cast<std::size_t>(ctx)];
    if (p >= maxl) {
      skipOrNext(p);
      continue;
    }
    const int e = Edge3::Getmvrot(here.Edge, m << 3, 10, et);
    const int s = et.Raw2sym[static_cast<std::size_t>(e / Edge3Tables::N_RAW)];
    const int p2 = Edge3::Getprun(
        (s >> 3) * Edge3Tables::N_RAW +
            Edge3::Getmvrot(here.Edge, m << 3 | (s & 7), 10, et) % Edge3Tables::N_RAW,
        prun, et);
    if (p2 >= maxl) {
      skipOrNext(p2);
      continue;
    }
    if (Search3(e, ctx, p2, maxl - 1, m, depth + 1)) {
      move3[static_cast<std::size_t>(depth)] = m;
      return true;
    }
  }
  return false;
}

void Search::Finish(int chosen) {
  FullCube cube = arr2[static_cast<std::size_t>(chosen)];
  length1 = cube.Length1;
  length2 = cube.Length2;
  for (int j = 0; j < length3; ++j) {
    cube.Move(Moves::Move3std[static_cast<std::size_t>(move3[static_cast<std::size_t>(j)])]);
  }
  const std::string facelets = cube.To333Facelet();
  std::string text = search333.Solution(facelets, 20, 100, 50, 0);
  if (text.starts_with("Error 8")) text = search333.Solution(facelets, 21, 1000000, 30, 0);
  if (text.starts_with("Error")) throw std::runtime_error("4x4x4 search: 3x3x3 stage: " + text);
  const std::vector<int> moves = Util::Tomove(text);
  for (const int m : moves) cube.Move(m);
  solution_ = cube.GetMoveString(InverseSolution, WithRotation, t_->center1);
  stageLengths_ = {length1, length2, length3, static_cast<int>(moves.size())};
  totlen_ = length1 + length2 + length3 + static_cast<int>(moves.size());
}

}  // namespace Skarn::Solvers::Cube444
