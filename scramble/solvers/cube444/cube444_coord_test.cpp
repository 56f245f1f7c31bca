// The coordinates of the three phases and their tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "base/random.h"
#include "scramble/solvers/cube444/center1.h"
#include "scramble/solvers/cube444/center2.h"
#include "scramble/solvers/cube444/center3.h"
#include "scramble/solvers/cube444/edge3.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/search.h"
#include "scramble/solvers/cube444/tables.h"

namespace {

using namespace Skarn::Solvers::Cube444;

const Tables& T() { return Search::Init(); }

Center1 Labelled() {
  Center1 c;
  for (int i = 0; i < 24; ++i) c.Ct[i] = static_cast<std::int8_t>(i);
  return c;
}

// ---- Center1 ----

TEST(Cube444Center1Test, SymmetrySteps) {
  Center1 c = Labelled();
  c.Move(Moves::rx1);
  c.Move(Moves::Fx2);
  const Center1 start = c;
  std::set<std::array<std::int8_t, 24>> seen;
  for (int k = 0; k < 48; ++k) {
    seen.insert(c.Ct);
    c.Step(k);
  }
  EXPECT_EQ(c, start);
  EXPECT_EQ(seen.size(), 48u);
  base::RandomSource random(48);
  for (int n = 0; n < 20; ++n) {
    Center1 x;
    x.Set(static_cast<int>(random.Next(735471)));
    const Center1 before = x;
    x.Rotate(48);
    EXPECT_EQ(x, before);
  }
  const Center1Tables& t = T().center1;
  EXPECT_EQ(t.Syminv[0], 0);
  for (int i = 0; i < 48; ++i) {
    EXPECT_EQ(t.Symmult[0][i], i);
    EXPECT_EQ(t.Symmult[i][t.Syminv[i]], 0) << i;
    EXPECT_TRUE(t.Finish[i] == 0 || t.Finish[i] == 12869 || t.Finish[i] == 735470) << i;
    // Symmult composes: symmetry i, then symmetry j, is symmetry Symmult[i][j].
    for (const int j : {1, 7, 15, 30, 47}) {
      Center1 a = Labelled(), b = Labelled();
      a.Rotate(i);
      a.Rotate(j);
      b.Rotate(t.Symmult[i][j]);
      EXPECT_EQ(a, b) << i << " " << j;
    }
  }
}

TEST(Cube444Center1Test, CoordinateAndGoals) {
  EXPECT_EQ(Center1().Get(), 0);
  EXPECT_EQ(Center1(CenterCube(), 0).Get(), 0);
  EXPECT_EQ(Center1(CenterCube(), 1).Get(), 12869);
  EXPECT_EQ(Center1(CenterCube(), 2).Get(), 735470);
  Center1 c;
  for (const int idx : {0, 1, 12869, 400000, 735470}) {
    c.Set(idx);
    EXPECT_EQ(c.Get(), idx);
    EXPECT_EQ(std::count(c.Ct.begin(), c.Ct.end(), 1), 8);
  }
}

TEST(Cube444Center1Test, ClassesMovesAndDistances) {
  const Center1Tables& t = T().center1;
  ASSERT_EQ(t.sym2raw.size(), 15582u);
  EXPECT_TRUE(std::is_sorted(t.sym2raw.begin(), t.sym2raw.end()));
  EXPECT_TRUE(t.Raw2sym.empty());  // dropped after the build
  std::vector<int> count(9, 0);
  for (const std::int8_t d : t.Csprun) {
    ASSERT_GE(d, 0);
    ASSERT_LT(d, 9);
    ++count[d];
  }
  EXPECT_EQ(count, (std::vector<int>{1, 1, 4, 37, 338, 2685, 8867, 3629, 20}));
  base::RandomSource random(15);
  for (int n = 0; n < 300; ++n) {
    Center1 c;
    c.Set(static_cast<int>(random.Next(735471)));
    const Center1 before = c;
    const int s = c.Getsym(t);
    EXPECT_EQ(c, before);  // stepped round and back
    Center1 r = c;
    r.Rotate(s & 63);
    EXPECT_EQ(static_cast<std::uint32_t>(r.Get()), t.sym2raw[s >> 6]);
    // The move table agrees with moving the representative.
    const int cls = s >> 6;
    for (int m = 0; m < 36; ++m) {
      Center1 x;
      x.Set(static_cast<int>(t.sym2raw[cls]));
      x.Move(m);
      EXPECT_EQ(x.Getsym(t) >> 6, static_cast<int>(t.Ctsmv[cls][m] >> 6));
      if (m < 27) {
        EXPECT_LE(std::abs(t.Csprun[cls] - t.Csprun[t.Ctsmv[cls][m] >> 6]), 1);
      }
    }
  }
  // Symmove conjugates: moving, then taking symmetry i, is taking symmetry i,
  // then the conjugated move.
  for (int i = 0; i < 48; ++i) {
    for (int m = 0; m < 36; ++m) {
      Center1 a = Labelled(), b = Labelled();
      a.Rotate(t.Syminv[i]);
      a.Move(m);
      a.Rotate(i);
      b.Move(t.Symmove[i][m]);
      ASSERT_EQ(a, b) << i << " " << m;
    }
  }
}

TEST(Cube444Center1Test, SolvedSymmetry) {
  EXPECT_EQ(Center1::GetSolvedSym(CenterCube()), 0);
  CenterCube rotated(std::vector<int>{Moves::ux1, Moves::dx3});  // y
  const int s = Center1::GetSolvedSym(rotated);
  ASSERT_GE(s, 0);
  Center1 c(rotated.Ct);
  c.Rotate(s);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(c.Ct[i], i / 4);
  CenterCube scrambled(std::vector<int>{Moves::rx1});
  EXPECT_EQ(Center1::GetSolvedSym(scrambled), -1);
}

// ---- Center2 and Center3 ----

TEST(Cube444CentreCoordsTest, SolvedAndRoundTrips) {
  const Center2 solved2(CenterCube{});
  EXPECT_EQ(solved2.Getct(), 0);
  EXPECT_EQ(solved2.Getrl(), 0);
  Center3 solved3;
  solved3.Set(CenterCube(), 0);
  EXPECT_EQ(solved3.Getct(), 0);
  EXPECT_EQ(solved3.parity, 0);
  // The R/L coordinate is relative to position 23's colour.
  base::RandomSource random(22);
  for (int n = 0; n < 100; ++n) {
    // A phase-2 state: the R and L centres shuffled among their positions.
    CenterCube c;
    for (int i = 23; i > 16; --i) std::swap(c.Ct[i], c.Ct[16 + random.Next(i - 15)]);
    Center2 a(c);
    for (int i = 16; i < 24; ++i) {
      if (c.Ct[i] == Moves::R || c.Ct[i] == Moves::L)
        c.Ct[i] = static_cast<std::int8_t>(9 - c.Ct[i]);
    }
    EXPECT_EQ(Center2(c).Getrl(), a.Getrl());
  }
  Center2 c2;
  for (int i = 0; i < 70; ++i) {
    c2.Setrl(i);
    ASSERT_EQ(c2.Getrl(), i);
  }
  for (int i = 0; i < 6435; ++i) {
    c2.Setct(i);
    ASSERT_EQ(c2.Getct(), i);
  }
  Center3 c3;
  std::set<int> reached;
  for (int i = 0; i < 29400; ++i) {
    c3.Setct(i);
    ASSERT_EQ(c3.Getct(), i);
  }
}

// Every entry holds a depth, neighbours differ by at most one, and only the
// goals hold 0.
template <class Neighbour>
void ExpectDistances(const std::vector<std::int8_t>& prun, int moves, Neighbour next,
                     const std::set<int>& goals) {
  for (int i = 0; i < static_cast<int>(prun.size()); ++i) {
    ASSERT_GE(prun[i], 0) << i;
    ASSERT_EQ(prun[i] == 0, goals.count(i) == 1) << i;
    bool down = prun[i] == 0;
    for (int m = 0; m < moves; ++m) {
      const int d = prun[next(i, m)];
      ASSERT_LE(std::abs(d - prun[i]), 1) << i << " " << m;
      down = down || d == prun[i] - 1;
    }
    ASSERT_TRUE(down) << i;
  }
}

TEST(Cube444CentreCoordsTest, DistanceTables) {
  const Tables& t = T();
  ASSERT_EQ(t.center2.Ctprun.size(), 450450u);
  ExpectDistances(
      t.center2.Ctprun, 23,
      [&](int i, int m) { return t.center2.Ctmv[i / 70][m] * 70 + t.center2.Rlmv[i % 70][m]; },
      {0, 18, 28, 46, 54, 56});
  ASSERT_EQ(t.center3.Prun.size(), 29400u);
  ExpectDistances(t.center3.Prun, 17, [&](int i, int m) { return t.center3.Ctmove[i][m]; }, {0});
  // The move tables agree with moving the coordinates.
  Center2 c2;
  Center3 c3;
  for (int m = 0; m < 28; ++m) {
    c2.Setct(4000);
    c2.Move(Moves::Move2std[m]);
    EXPECT_EQ(c2.Getct(), t.center2.Ctmv[4000][m]);
  }
  for (int m = 0; m < 20; ++m) {
    c3.Setct(12345);
    c3.Move(m);
    EXPECT_EQ(c3.Getct(), t.center3.Ctmove[12345][m]);
  }
}

// ---- Edge3 ----

TEST(Cube444Edge3Test, CoordinateRoundTrips) {
  Edge3 e;
  base::RandomSource random(3);
  std::vector<int> values = {0, 239500799};
  for (int n = 0; n < 2000; ++n) values.push_back(static_cast<int>(random.Next(239500800)));
  for (const int x : values) {
    e.Set(x);
    ASSERT_EQ(e.Get(10), x);
    ASSERT_EQ(e.Get(4), x / 20160);
    std::vector<int> sorted(e.Edge.begin(), e.Edge.end());
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }
  Edge3 solved;
  EXPECT_EQ(solved.Set(EdgeCube()), 0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(solved.Edge[i], i);
  EXPECT_EQ(solved.Get(10), 0);
}

TEST(Cube444Edge3Test, ClassesAndMovesWithRotations) {
  const Edge3Tables& t = T().edge3;
  ASSERT_EQ(t.sym2raw.size(), 1538u);
  for (std::size_t c = 0; c < t.symstate.size(); ++c) ASSERT_EQ(t.symstate[c] & 1, 1);
  base::RandomSource random(9);
  for (int n = 0; n < 200; ++n) {
    Edge3 e;
    e.Set(static_cast<int>(random.Next(239500800)));
    Edge3 s = e;
    const int sym = s.Getsym(t);
    EXPECT_EQ(s.Get(4), t.sym2raw[sym / 20160]);
    for (int m = 0; m < 20; ++m) {
      for (int r = 0; r < 8; ++r) {
        Edge3 moved = e;
        moved.Move(m);
        moved.Rotate(r);
        ASSERT_EQ(Edge3::Getmvrot(e.Edge, m << 3 | r, 10, t), moved.Get(10)) << m << " " << r;
      }
    }
  }
}

// Depth of every entry reachable within `maxDepth`, by a breadth-first walk
// over Edge3 objects: each entry's state, moved and brought to its class's
// frame, and the images under the representative's own symmetries.
std::unordered_map<int, int> EdgeDepths(const Edge3Tables& t, int maxDepth) {
  std::unordered_map<int, int> depth = {{0, 0}};
  std::vector<int> layer = {0};
  for (int d = 0; d < maxDepth; ++d) {
    std::vector<int> next;
    const auto reach = [&](int idx) {
      if (depth.emplace(idx, d + 1).second) next.push_back(idx);
    };
    for (const int idx : layer) {
      Edge3 e;
      e.Set(idx % 20160 + t.sym2raw[idx / 20160] * 20160);
      for (int m = 0; m < 17; ++m) {
        Edge3 f = e;
        f.Move(m);
        Edge3 g = f;
        const int j = g.Getsym(t);
        reach(j);
        for (int k = 1; k < 8; ++k) {
          if ((t.symstate[j / 20160] >> k & 1) == 0) continue;
          Edge3 h = g;
          h.Rotate(k);
          reach(h.Get(10) % 20160 + j / 20160 * 20160);
        }
      }
    }
    layer = std::move(next);
  }
  return depth;
}

TEST(Cube444Edge3Test, DistanceTable) {
  const Edge3Tables& t = T().edge3;
  const auto depth = EdgeDepths(t, 6);
  std::vector<int> cumulative(7, 0);
  for (const auto& [idx, d] : depth) {
    ASSERT_EQ(Edge3::GetPruning(t.eprun, idx), d % 3) << idx;
    for (int k = d; k <= 6; ++k) ++cumulative[k];
  }
  EXPECT_EQ(cumulative, (std::vector<int>{1, 4, 16, 55, 324, 1922, 12275}));
  for (int d = 0; d < 7; ++d) EXPECT_EQ(cumulative[d], Edge3::prunValues[d]);
  // Depths 0..9 by their value mod 3, from the counts within each depth.
  std::array<long, 4> want{}, got{};
  for (int d = 0; d <= 9; ++d) {
    want[d % 3] += Edge3::prunValues[d] - (d == 0 ? 0 : Edge3::prunValues[d - 1]);
  }
  want[3] = Edge3Tables::N_EPRUN - Edge3::prunValues[9];
  for (int i = 0; i < Edge3Tables::N_EPRUN; ++i) ++got[Edge3::GetPruning(t.eprun, i)];
  EXPECT_EQ(got, want);
  EXPECT_EQ(t.done, 2778197);
  EXPECT_DOUBLE_EQ(Edge3().InitStatus(t), 1.0);
  EXPECT_EQ(Edge3::Getprun(0, t), 0);
  for (int i = 0, unknown = 0; i < Edge3Tables::N_EPRUN && unknown < 50; i += 9973) {
    if (Edge3::GetPruning(t.eprun, i) != 3) continue;
    EXPECT_EQ(Edge3::Getprun(i, t), 10);
    EXPECT_EQ(Edge3::Getprun(i, 4, t), 10);
    ++unknown;
  }
  for (const auto& [idx, d] : depth) {
    if (idx % 7 == 0) {
      ASSERT_EQ(Edge3::Getprun(idx, t), d) << idx;
    }
  }
  base::RandomSource random(12);
  for (int n = 0; n < 300; ++n) {
    Edge3 e;
    e.Set(0);
    const int k = static_cast<int>(random.Next(7));
    for (int i = 0; i < k; ++i) e.Move(static_cast<int>(random.Next(17)));
    EXPECT_LE(Edge3::Getprun(e.Getsym(t), t), k);
  }
}

}  // namespace
