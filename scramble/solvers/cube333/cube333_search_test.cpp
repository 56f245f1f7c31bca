#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/ticking_clock.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube333/util.h"
#include "testing/cube_simulator.h"
#include "testing/scripted_random.h"
#include "testing/tokens.h"

namespace {

using namespace Skarn::Solvers::Cube333;
using testkit::ScriptedRandom;
using testkit::Tokens;

// ---- pruning tables ----

struct PrunCase {
  const char* name;
  const std::vector<std::int32_t>* table;
  int entries;
  std::function<std::vector<int>(int)> neighbours;
  std::function<bool(int)> goal;
  // 15 marks an entry never reached, except in a table whose farthest
  // entries are 15 moves out (the most a nibble holds).
  int deepest = 14;
};

std::vector<PrunCase> PrunCases() {
  const Tables& t = Tools::Init();
  const SymTables& s = t.sym;
  const CoordCube& c = t.coord;
  // Neighbours of entry sym * nRaw + raw under each move, conjugated into the
  // frame of the moved class's representative.
  auto rawSym = [](int nRaw, int moves, auto rawMove, auto rawConj, auto symMove, int shift,
                   const int* moveMap) {
    return [=](int i) {
      std::vector<int> out;
      const int raw = i % nRaw, sym = i / nRaw;
      for (int m = 0; m < moves; ++m) {
        int sx = symMove(sym, moveMap == nullptr ? m : moveMap[m]);
        const int rx = rawConj(rawMove(raw, m) & 0x1FF, sx & ((1 << shift) - 1));
        out.push_back((sx >> shift) * nRaw + rx);
      }
      return out;
    };
  };
  auto sliceMove = [&c](int r, int m) { return c.UDSliceMove[r][m]; };
  auto sliceConj = [&c](int r, int k) { return c.UDSliceConj[r][k]; };
  auto mpermMove = [&c](int r, int m) { return c.MPermMove[r][m]; };
  auto mpermConj = [&c](int r, int k) { return c.MPermConj[r][k]; };
  auto twistFlip = [&c, &s](int i) {
    std::vector<int> out;
    const int tw = i / 2688, f = (i % 2688) >> 3, k = i & 7;
    for (int m = 0; m < 18; ++m) {
      const int tx = c.TwistMove[tw][m];
      const int fx = c.FlipMove[f][s.Sym8Move[k][m]];
      const int fsym = s.Sym8MultInv[s.Sym8Mult[fx & 7][k]][tx & 7];
      out.push_back(((tx >> 3) * 336 + (fx >> 3)) << 3 | fsym);
    }
    return out;
  };
  return {
      {"UDSliceTwistPrun", &c.UDSliceTwistPrun, 495 * 324,
       rawSym(
           495, 18, sliceMove, sliceConj, [&c](int y, int m) { return c.TwistMove[y][m]; }, 3,
           nullptr),
       [](int i) { return i == 0; }},
      {"UDSliceFlipPrun", &c.UDSliceFlipPrun, 495 * 336,
       rawSym(
           495, 18, sliceMove, sliceConj, [&c](int y, int m) { return c.FlipMove[y][m]; }, 3,
           nullptr),
       [](int i) { return i == 0; }},
      {"TwistFlipPrun", &c.TwistFlipPrun, 324 * 336 * 8, twistFlip, [](int i) { return i < 8; }},
      {"MEPermPrun", &c.MEPermPrun, 24 * 2768,
       rawSym(
           24, 10, mpermMove, mpermConj, [&c](int y, int m) { return c.EPermMove[y][m]; }, 4,
           nullptr),
       [](int i) { return i == 0; }},
      {"MCPermPrun", &c.MCPermPrun, 24 * 2768,
       rawSym(
           24, 10, mpermMove, mpermConj,
           [&c](int y, int m) {
             const int v = c.CPermMove[y][m];
             return v;
           },
           4, Util::Ud2std.data()),
       [](int i) { return i == 0; }},
      {"EPermCCombPPrun", &c.EPermCCombPPrun, 140 * 2768,
       rawSym(
           140, 10, [&c](int r, int m) { return c.CCombPMove[r][Util::Ud2std[m]]; },
           [&c](int r, int k) { return c.CCombPConj[r][k]; },
           [&c](int y, int m) { return c.EPermMove[y][m]; }, 4, nullptr),
       [](int i) { return i == 0; }},
      {"CPermECombPPrun", &c.CPermECombPPrun, 140 * 2768,
       rawSym(
           140, 10, [&c](int r, int m) { return c.ECombPMove[r][m]; },
           [&c](int r, int k) { return c.ECombPConj[r][k]; },
           [&c](int y, int m) { return c.CPermMove[y][m]; }, 4, Util::Ud2std.data()),
       [](int i) { return i == 0; }, 15},
  };
}

TEST(Cube333TablesTest, PruningTablesAreDistances) {
  for (const PrunCase& p : PrunCases()) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(CoordCube::GetPruning(*p.table, 0), 0);
    for (int i = 0; i < p.entries; ++i) {
      const int v = CoordCube::GetPruning(*p.table, i);
      ASSERT_LE(v, p.deepest) << i;
      ASSERT_EQ(v == 0, p.goal(i)) << i;
      for (const int n : p.neighbours(i)) {
        const int w = CoordCube::GetPruning(*p.table, n);
        ASSERT_LE(std::abs(v - w), 1) << i << " -> " << n;
      }
    }
  }
}

TEST(Cube333TablesTest, SliceTwistDepthCounts) {
  const auto& table = Tools::Init().coord.UDSliceTwistPrun;
  // Ten slots are enough because the deepest entry is 9. The expected counts add up to 160380,
  // which is 495 * 324, so each entry is accounted for.
  std::vector<int> count(10, 0);
  for (int i = 0; i < 495 * 324; ++i) ++count[CoordCube::GetPruning(table, i)];
  EXPECT_EQ(count, (std::vector<int>{1, 2, 14, 109, 924, 7711, 42500, 85534, 23436, 149}));
}

// The three phase-1 bounds of a cube, read as the search reads them.
std::array<int, 3> PhaseOneBounds(const CubieCube& cube) {
  const Tables& t = Tools::Init();
  const int tw = cube.GetTwistSym(t.sym), fl = cube.GetFlipSym(t.sym),
            sl = cube.GetUDSlice() & 0x1FF;
  return {CoordCube::GetPruning(t.coord.UDSliceTwistPrun,
                                (tw >> 3) * 495 + t.coord.UDSliceConj[sl][tw & 7]),
          CoordCube::GetPruning(t.coord.UDSliceFlipPrun,
                                (fl >> 3) * 495 + t.coord.UDSliceConj[sl][fl & 7]),
          CoordCube::GetPruning(
              t.coord.TwistFlipPrun,
              (tw >> 3) * 2688 + ((fl >> 3) << 3 | t.sym.Sym8MultInv[fl & 7][tw & 7]))};
}

TEST(Cube333TablesTest, OneTurnFromTheGoal) {
  const SymTables& s = Tools::Init().sym;
  // A quarter turn of R leaves the phase-one goal and needs one move back. A U turn keeps twist,
  // flip and the places of the slice edges, so it still counts as solved for this phase.
  EXPECT_EQ(PhaseOneBounds(s.MoveCube[3]), (std::array<int, 3>{1, 1, 1}));  // R
  EXPECT_EQ(PhaseOneBounds(s.MoveCube[0]), (std::array<int, 3>{0, 0, 0}));  // U
  const CoordCube& c = Tools::Init().coord;
  // Moves 0 to 2 turn U and 9 to 11 turn D, which leave the slice alone. The quarter turns below
  // carry slice edges out of it. In phase-two numbering the U and D turns are 0 to 2 and 5 to 7.
  for (const int m : {0, 1, 2, 9, 10, 11}) EXPECT_EQ(c.UDSliceMove[0][m], 0);
  for (const int m : {3, 6, 12, 15}) EXPECT_NE(c.UDSliceMove[0][m], 0);
  for (const int j : {0, 1, 2, 5, 6, 7}) EXPECT_EQ(c.MPermMove[0][j], 0);
}

// A cube some moves away from a random element of the phase-1 subgroup,
// turned on the cubie model (not the search's tables).
CubieCube NearSubgroup(base::RandomSource& random, int moves) {
  const SymTables& s = Tools::Init().sym;
  CubieCube c, d;
  const auto turn = [&](int m) {
    CubieCube::CornMult(c, s.MoveCube[m], d);
    CubieCube::EdgeMult(c, s.MoveCube[m], d);
    c = d;
  };
  for (int i = 0; i < 30; ++i) turn(Util::Ud2std[random.Next(10)]);
  for (int i = 0; i < moves; ++i) turn(static_cast<int>(random.Next(18)));
  return c;
}

std::uint32_t FilterKey(const CubieCube& c) {
  const Tables& t = Tools::Init();
  return NearSubgroupFilter::Key(t.sym, t.coord, c.GetTwistSym(t.sym), c.GetFlipSym(t.sym),
                                 c.GetUDSlice() & 0x1FF);
}

// The filter may let far cubes through but never stops a near one, in any
// of the forms the search holds it in: as the sym getters give it, and as
// the search's own move tables carry it from a cube in the subgroup.
TEST(Cube333TablesTest, NearSubgroupFilterPassesEveryNearCube) {
  const Tables& t = Tools::Init();
  const NearSubgroupFilter& filter = t.coord.Phase1Near;
  base::RandomSource random(77);
  for (int i = 0; i < 20000; ++i) {
    const int moves = i % (NearSubgroupFilter::kDepth + 1);
    const CubieCube start = NearSubgroup(random, 0);
    const CubieCube near = NearSubgroup(random, moves);
    ASSERT_TRUE(filter.MayContain(FilterKey(near))) << i;
    int twist = start.GetTwistSym(t.sym), flip = start.GetFlipSym(t.sym),
        slice = start.GetUDSlice() & 0x1FF;
    for (int k = 0; k < moves; ++k) {
      const int m = static_cast<int>(random.Next(18));
      twist = t.coord.TwistSymMove[twist][m];
      flip = t.coord.FlipSymMove[flip][m];
      slice = t.coord.UDSliceMove[slice][m] & 0x1FF;
    }
    ASSERT_TRUE(filter.MayContain(NearSubgroupFilter::Key(t.sym, t.coord, twist, flip, slice)))
        << i;
  }
}

TEST(Cube333TablesTest, NearSubgroupFilterStopsMostRandomCubes) {
  base::RandomSource random(78);
  int passed = 0;
  for (int i = 0; i < 2000; ++i) {
    passed += Tools::Init().coord.Phase1Near.MayContain(FilterKey(NearSubgroup(random, 40)));
  }
  EXPECT_LT(passed, 2000 / 5);
}

// ---- search ----

class Cube333SearchTest : public ::testing::Test {
 protected:
  std::string Solve(const std::string& facelets, int maxDepth = 21, int verbose = 0,
                    std::optional<std::string_view> first = std::nullopt,
                    std::optional<std::string_view> last = std::nullopt) {
    // Allows 60000 ms with no minimum search time, so results are decided by the depth limit and
    // the restrictions.
    return search_.Solution(facelets, maxDepth, 60000, 0, verbose, first, last);
  }
  // Must be declared before search_, whose initialiser takes it, because members are built in
  // declaration order.
  base::ManualClock clock_;
  Search search_{clock_};
};

std::string Swapped(std::string f, std::vector<std::pair<int, int>> swaps) {
  // Pairs are swapped in list order on a copy, so the caller's net stays as it was.
  for (const auto& [a, b] : swaps) std::swap(f[a], f[b]);
  return f;
}

TEST_F(Cube333SearchTest, ResultsTable) {
  const std::string solved(testkit::kSolvedFacelets);
  // Facelets 7 and 19 are the two stickers of one edge, so exchanging them flips it.
  const std::string flipped = Swapped(solved, {{7, 19}});
  const std::string twisted = [&] {
    std::string f = solved;
    f[8] = solved[9];
    f[9] = solved[20];
    f[20] = solved[8];
    return f;
  }();
  // Facelets 10 and 19 are the side stickers of two top edges whose upper stickers, 5 and 7, show
  // the same letter. Exchanging both pairs swaps the pieces, which breaks the parity rule.
  const std::string edgesSwapped = Swapped(solved, {{5, 7}, {10, 19}});
  const std::string ru = testkit::ApplyMoves("R U");
  struct Case {
    const char* what;
    std::string facelets;
    int maxDepth;
    int verbose;
    std::optional<std::string_view> first, last;
    std::string want;
  };
  // Faults of the cube keep their verify number, so -3 appears as Error 3. Error 7 means that
  // nothing was found within maxDepth and Error 9 that a restriction is not a plain face letter; a
  // cube fault is reported before a bad restriction.
  const std::vector<Case> cases = {
      {"solved, verbose 4", solved, 21, 4, {}, {}, "(0f)"},
      {"solved, verbose 1", solved, 21, 1, {}, {}, ".  "},
      {"solved, maxDepth -1", solved, -1, 0, {}, {}, "Error 7"},
      {"53 characters", solved.substr(0, 53), 21, 0, {}, {}, "Error 1"},
      {"a seventh letter", Swapped(solved, {}).replace(3, 1, "X"), 21, 0, {}, {}, "Error 1"},
      {"8 and 10 of two colours", std::string(solved).replace(0, 1, "R"), 21, 0, {}, {}, "Error 1"},
      {"one flipped edge", flipped, 21, 0, {}, {}, "Error 3"},
      {"one twisted corner", twisted, 21, 0, {}, {}, "Error 5"},
      {"two swapped edges", edgesSwapped, 21, 0, {}, {}, "Error 6"},
      {"restriction U2", ru, 21, 0, "U2", {}, "Error 9"},
      {"restriction X", ru, 21, 0, {}, "X", "Error 9"},
      {"restriction empty", ru, 21, 0, "", {}, "Error 9"},
      {"cube fault before restriction", flipped, 21, 0, "U2", {}, "Error 3"},
      {"R U within 1", ru, 1, 0, {}, {}, "Error 7"},
      {"R U within 2", ru, 2, 0, {}, {}, "U' R' "},
      {"R U as scramble", ru, 2, 2, {}, {}, "R U "},
      {"beyond the stacks", ru, 1000, 0, {}, {}, Solve(ru, 30)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Solve(c.facelets, c.maxDepth, c.verbose, c.first, c.last), c.want) << c.what;
  }
  // Zero moves satisfy each limit from 0 up, in both directions, so the answer is an empty text
  // and not an error.
  for (int maxDepth = 0; maxDepth <= 21; ++maxDepth) {
    for (const int verbose : {0, 2}) EXPECT_EQ(Solve(solved, maxDepth, verbose), "") << maxDepth;
  }
  // With a time limit of 0 even the solved cube ends as a timeout.
  EXPECT_EQ(search_.Solution(solved, 21, 0, 0, 0), "Error 8");
}

TEST_F(Cube333SearchTest, CentreColoursAreFree) {
  base::RandomSource random(11);
  const std::string cube = Tools::RandomCube(random);
  std::string recoloured = cube;
  // Renames each colour consistently, U to a and R to b for instance. The solution can stay the
  // same only if colours are read relative to the centres.
  for (char& ch : recoloured) ch = "abcdef"[std::string("URFDLB").find(ch)];
  EXPECT_EQ(Solve(recoloured), Solve(cube));
}

// Reads the first letter only, so the token must not be empty; the callers assert that beforehand.
bool OnUDAxis(const std::string& token) { return token[0] == 'U' || token[0] == 'D'; }

TEST_F(Cube333SearchTest, RandomCubesSolveAndScramble) {
  base::RandomSource random(2718);
  const std::set<std::string> names(Util::Move2str.begin(), Util::Move2str.end());
  for (int i = 0; i < 200; ++i) {
    const std::string cube = Tools::RandomCube(random);
    SCOPED_TRACE(cube);
    const std::string solution = Solve(cube);
    EXPECT_TRUE(testkit::Solves(cube, solution)) << solution;
    const std::string scramble = Solve(cube, 21, Search::INVERSE_SOLUTION);
    // An inverse solution is applied to a solved cube and must produce the drawn one, while a
    // plain solution starts from the drawn cube.
    EXPECT_EQ(testkit::ApplyMoves(scramble), cube) << scramble;
    for (const std::string& text : {solution, scramble}) {
      const auto tokens = Tokens(text);
      ASSERT_FALSE(tokens.empty());
      EXPECT_LE(tokens.size(), 21u);
      EXPECT_EQ(text.back(), ' ');
      for (std::size_t k = 0; k < tokens.size(); ++k) {
        EXPECT_TRUE(names.count(tokens[k])) << tokens[k];
        if (k > 0) {
          // Two neighbouring turns of one face could be merged into one. Only direct neighbours
          // are compared, so U D U would pass.
          EXPECT_NE(tokens[k][0], tokens[k - 1][0]) << text;
        }
      }
    }
    // U and D lie on the same axis, so either letter must rule out both faces for the restricted
    // move.
    const std::string_view face = i % 2 == 0 ? "U" : "D";
    const auto first = Tokens(Solve(cube, 21, 0, face, std::nullopt));
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(OnUDAxis(first.front()));
    const auto last = Tokens(Solve(cube, 21, 0, std::nullopt, face));
    ASSERT_FALSE(last.empty());
    EXPECT_FALSE(OnUDAxis(last.back()));
  }
}

TEST(Cube333TimeTest, MinimumTimeImprovesDeterministically) {
  base::RandomSource random(31);
  const std::string cube = Tools::RandomCube(random);
  Tools::Init();
  TickingClock clock;
  Search search(clock);
  const std::string first = search.Solution(cube, 21, 60000, 0, 0);
  // With a minimum of 50 ms the search goes on after its first answer, and it may replace that
  // only with something no longer.
  const std::string better = search.Solution(cube, 21, 60000, 50, 0);
  // The clock has moved on since the previous call, so an equal answer shows that only the time
  // since the start of a search matters.
  EXPECT_EQ(search.Solution(cube, 21, 60000, 50, 0), better);
  EXPECT_LE(Tokens(better).size(), Tokens(first).size());
  EXPECT_TRUE(testkit::Solves(cube, better));
  EXPECT_EQ(search.Solution(cube, 21, 1, 0, 0), "Error 8");
}

// Deadlines at the ends of the range saturate instead of overflowing: the
// largest is no limit, the smallest has passed already.
TEST(Cube333TimeTest, ExtremeTimeLimitsSaturate) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  base::RandomSource random(5);
  const std::string cube = Tools::RandomCube(random);
  base::ManualClock clock(-7'000'000);  // a reading below 0 too, for the low end
  Search search(clock);
  const std::string answer = search.Solution(cube, 21, 60000, 0, 0);
  ASSERT_TRUE(testkit::Solves(cube, answer)) << answer;
  clock.AdvanceMillis(1'000'000);
  EXPECT_EQ(search.Solution(cube, 21, kMax, 0, 0), answer);
  EXPECT_EQ(search.Solution(cube, 21, kMin, 0, 0), "Error 8");
  EXPECT_EQ(search.Solution(cube, 21, kMin, kMin, 0), "Error 8");
  base::ManualClock early(std::numeric_limits<std::int64_t>::min() / 2);
  Search earlySearch(early);
  EXPECT_EQ(earlySearch.Solution(cube, 21, kMin, 0, 0), "Error 8");
  EXPECT_EQ(earlySearch.Solution(cube, 21, kMax, 0, 0), answer);
}

// ---- tools ----

TEST(Cube333ToolsTest, RandomCubeDrawOrder) {
  // Corner code 1 is odd; edge codes 0 and 3 are even, so they are redrawn.
  ScriptedRandom random({1, 0, 3, 1, 5, 7});
  const std::string cube = Tools::RandomCube(random);
  // The order is corners, edges until the parity fits, twist, then flip; three edge draws appear
  // because the first two are rejected.
  EXPECT_EQ(random.bounds,
            (std::vector<std::uint32_t>{40320, 479001600, 479001600, 479001600, 2187, 2048}));
  // The constructor takes twist before edges, so the accepted draws 1, 1, 5, 7 appear as 1, 5, 1,
  // 7.
  EXPECT_EQ(cube, Util::ToFaceCube(CubieCube(1, 5, 1, 7)));
}

TEST(Cube333ToolsTest, RandomCubesAreValid) {
  base::RandomSource random(99);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(Tools::Verify(Tools::RandomCube(random)), 0);
}

// Stickers of each kind of piece, by the net's layout.
std::vector<int> Stickers(const std::vector<int>& faces, const std::vector<int>& cells) {
  std::vector<int> out;
  for (const int f : faces) {
    // Each face takes nine positions in the net, so cell 1 of face 3 is sticker 28.
    for (const int c : cells) out.push_back(f * 9 + c);
  }
  return out;
}

TEST(Cube333ToolsTest, PatternsKeepTheirFixedPart) {
  const std::vector<int> sides = {1, 2, 4, 5};
  std::vector<int> lastLayerKept = Stickers({3}, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  for (const int s : Stickers(sides, {3, 4, 5, 6, 7, 8})) lastLayerKept.push_back(s);
  auto plus = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<int> uEdges = Stickers({0}, {1, 3, 5, 7});
  const std::vector<int> allEdges = Stickers({0, 1, 2, 3, 4, 5}, {1, 3, 5, 7});
  const std::vector<int> allCorners = Stickers({0, 1, 2, 3, 4, 5}, {0, 2, 6, 8});
  const std::vector<int> cross = {28, 30, 32, 34, 25, 16, 43, 52};
  using Gen = std::string (*)(Skarn::Utils::RandomRef);
  struct Case {
    const char* name;
    Gen generate;
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"RandomLastLayer", Tools::RandomLastLayer, lastLayerKept},
      {"RandomLastSlot", Tools::RandomLastSlot, {27, 28, 30, 31, 32, 33, 34, 35}},
      {"RandomZBLastLayer", Tools::RandomZBLastLayer, plus(lastLayerKept, uEdges)},
      {"RandomCornerOfLastLayer", Tools::RandomCornerOfLastLayer, plus(lastLayerKept, allEdges)},
      {"RandomEdgeOfLastLayer", Tools::RandomEdgeOfLastLayer, plus(lastLayerKept, allCorners)},
      {"RandomCrossSolved", Tools::RandomCrossSolved, cross},
      {"RandomEdgeSolved", Tools::RandomEdgeSolved, allEdges},
      {"RandomCornerSolved", Tools::RandomCornerSolved, allCorners},
  };
  base::RandomSource random(4);
  for (const Case& c : cases) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      const std::string cube = c.generate(random);
      ASSERT_EQ(Tools::Verify(cube), 0) << c.name << " " << cube;
      for (const int k : c.kept)
        ASSERT_EQ(cube[k], testkit::kSolvedFacelets[k]) << c.name << " " << k;
      seen.insert(cube);
    }
    EXPECT_GT(seen.size(), 1u) << c.name;
  }
}

TEST(Cube333ToolsTest, SuperFlipExchangesEveryEdgePair) {
  // An edge sticker's partner is the other edge sticker that the same two
  // face turns move.
  std::string labels;
  // Gives all 54 stickers different characters, so a changed character shows that the sticker
  // moved.
  for (int i = 0; i < 54; ++i) labels += static_cast<char>('0' + i);
  std::map<int, std::vector<int>> byFaces;
  for (int i = 0; i < 54; ++i) {
    if (i % 9 % 2 == 0) continue;  // corners and centres
    int faces = 0;
    for (int f = 0; f < 6; ++f) {
      // A new simulator for each turn keeps the turns from adding up. An edge sticker moves under
      // exactly two faces, and the set of those two identifies its edge.
      testkit::CubeSimulator sim(labels);
      sim.Turn(f);
      if (sim.Facelets()[i] != labels[i]) faces |= 1 << f;
    }
    byFaces[faces].push_back(i);
  }
  // Twelve edges with two stickers each must emerge before the pairs can be trusted for building
  // the expected net.
  ASSERT_EQ(byFaces.size(), 12u);
  std::string want(testkit::kSolvedFacelets);
  for (const auto& [faces, pair] : byFaces) {
    ASSERT_EQ(pair.size(), 2u);
    // Exchanging both stickers flips the edge in place. Twelve flips make an even sum, so the
    // result is a solvable cube.
    std::swap(want[pair[0]], want[pair[1]]);
  }
  EXPECT_EQ(Tools::SuperFlip(), want);
  EXPECT_EQ(Tools::Verify(want), 0);
}

}  // namespace
