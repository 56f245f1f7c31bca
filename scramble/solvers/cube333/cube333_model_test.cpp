#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/solvers/cube333/cubie_cube.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/tools.h"
#include "scramble/solvers/cube333/util.h"
#include "testing/cube_simulator.h"

namespace {

using namespace Skarn::Solvers::Cube333;

const SymTables& Sym() { return Tools::Init().sym; }

// Corners and edges are multiplied separately into the same result, so both calls are needed for a
// complete cube.
CubieCube Product(const CubieCube& a, const CubieCube& b) {
  CubieCube p;
  CubieCube::CornMult(a, b, p);
  CubieCube::EdgeMult(a, b, p);
  return p;
}

// A uniformly random valid cube from its four coordinates.
CubieCube RandomCubie(base::RandomSource& random) {
  const int cperm = static_cast<int>(random.Next(40320));
  int eperm;
  do {
    // Corner and edge permutations of a solvable cube have equal parity. Redrawing just the edge
    // code keeps all matching pairs equally likely; half the 12! codes fit, so two draws are
    // needed on average.
    eperm = static_cast<int>(random.Next(479001600));
  } while (Util::GetNParity(eperm, 12) != Util::GetNParity(cperm, 8));
  const int twist = static_cast<int>(random.Next(2187));
  const int flip = static_cast<int>(random.Next(2048));
  return CubieCube(cperm, twist, eperm, flip);
}

TEST(Cube333ModelTest, MoveCubesTurnLikeTheSimulator) {
  for (int m = 0; m < 18; ++m) {
    EXPECT_EQ(Util::ToFaceCube(Sym().MoveCube[m]), testkit::ApplyMoves(Util::Move2str[m]))
        << Util::Move2str[m];
  }
}

TEST(Cube333ModelTest, UrfConjugation) {
  EXPECT_EQ(Product(CubieCube::URF2(), CubieCube::URF1()), CubieCube());
  base::RandomSource random(5);
  for (int i = 0; i < 20; ++i) {
    const CubieCube cube = RandomCubie(random);
    CubieCube c = cube;
    c.URFConjugate();
    // One conjugation must change the cube and three must restore it, since it is a third of a
    // full turn about a corner axis.
    EXPECT_NE(c, cube);
    c.URFConjugate();
    c.URFConjugate();
    EXPECT_EQ(c, cube);
    c.InvCubieCube();
    EXPECT_EQ(Product(c, cube), CubieCube());
  }
}

TEST(Cube333ModelTest, SymmetryClasses) {
  const SymTables& s = Sym();
  EXPECT_EQ(s.FlipS2R.size(), 336u);
  EXPECT_EQ(s.TwistS2R.size(), 324u);
  EXPECT_EQ(s.EPermS2R.size(), 2768u);
  for (const auto* reps : {&s.FlipS2R, &s.TwistS2R, &s.EPermS2R}) {
    EXPECT_TRUE(std::is_sorted(reps->begin(), reps->end()));
    EXPECT_EQ(reps->front(), 0);
  }
  // BinarySearch returns the position of a value, or 0xFFFF if it is absent. Absence is tried both
  // between representatives, with the smallest missing number, and beyond the last one, since flip
  // codes end at 2047.
  EXPECT_EQ(Util::BinarySearch(s.FlipS2R, s.FlipS2R[100]), 100);
  int missing = 0;
  while (std::binary_search(s.FlipS2R.begin(), s.FlipS2R.end(), missing)) ++missing;
  EXPECT_EQ(Util::BinarySearch(s.FlipS2R, missing), 0xFFFF);
  EXPECT_EQ(Util::BinarySearch(s.FlipS2R, 5000), 0xFFFF);
  // Raw code 0 is unchanged by all symmetries, so each bit of its mask is set: eight for flip and
  // twist, sixteen for permutations.
  EXPECT_EQ(s.SymStateFlip[0], 0xFF);
  EXPECT_EQ(s.SymStateTwist[0], 0xFF);
  EXPECT_EQ(s.SymStatePerm[0], 0xFFFF);
  // The table path: the last symmetry written for raw 0 wins.
  const CubieCube solved;
  EXPECT_EQ(solved.GetFlipSym(s), 7);
  EXPECT_EQ(solved.GetTwistSym(s), 7);
  EXPECT_EQ(solved.GetEPermSym(s), 15);
  EXPECT_EQ(solved.GetCPermSym(s), 15);
  for (int i = 0; i < 16; ++i) {
    // Compares corner permutations only; orientations and edges of the product are not covered
    // here.
    EXPECT_EQ(Product(s.CubeSym[s.SymInv[i]], s.CubeSym[i]).CP, CubieCube().CP);
    EXPECT_EQ(s.SymMult[0][i], i);
  }
}

TEST(Cube333ModelTest, CoordinatesRoundTrip) {
  CubieCube c;
  for (int t = 0; t < 2187; ++t) {
    c.SetTwist(t);
    ASSERT_EQ(c.GetTwist(), t);
    int sum = 0;
    for (const int o : c.CO) sum += o;
    ASSERT_EQ(sum % 3, 0);
  }
  for (int f = 0; f < 2048; ++f) {
    c.SetFlip(f);
    ASSERT_EQ(c.GetFlip(), f);
  }
  for (int p = 0; p < 40320; ++p) {
    c.SetCPerm(p);
    ASSERT_EQ(c.GetCPerm(), p);
    ASSERT_EQ(Util::Get8Perm(c.CP), Util::GetNPerm(c.CP, 8));
    int inversions = 0;
    for (int i = 0; i < 8; ++i) {
      for (int j = i + 1; j < 8; ++j) inversions += c.CP[i] > c.CP[j] ? 1 : 0;
    }
    ASSERT_EQ(Util::GetNParity(p, 8), inversions & 1);
  }
  for (const int mask : {0, 4, 8}) {
    for (int perm = 0; perm < 24; ++perm) {
      for (int comb = 0; comb < 495; ++comb) {
        std::array<std::int8_t, 12> ep{};
        Util::SetComb(ep, perm << 9 | comb, mask);
        std::array<std::int8_t, 12> sorted = ep;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 12; ++i) ASSERT_EQ(sorted[i], i);
        ASSERT_EQ(Util::GetComb(ep, mask), perm << 9 | comb);
      }
    }
  }
  // The comb-and-parity code: a true permutation, pieces 0..3 on the places
  // the code names, the parity it names; 0 when solved.
  std::vector<bool> seen(140);
  for (int idx = 0; idx < 140; ++idx) {
    std::array<std::int8_t, 8> arr{};
    Util::SetCombP8(arr, idx);
    std::array<std::int8_t, 8> sorted = arr;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 8; ++i) ASSERT_EQ(sorted[i], i);
    ASSERT_EQ(Util::GetCombP8(arr), idx);
    ASSERT_EQ(Util::GetNParity(Util::Get8Perm(arr), 8), idx / 70);
  }
  for (int p = 0; p < 40320; p += 7) {
    c.SetCPerm(p);
    const int code = c.GetCCombP();
    std::array<std::int8_t, 8> arr{};
    Util::SetCombP8(arr, code);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(arr[i] < 4, c.CP[i] < 4) << p;
    seen[static_cast<std::size_t>(code)] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 140);
  EXPECT_EQ(CubieCube().GetUDSlice(), 0);
  EXPECT_EQ(CubieCube().GetMPerm(), 0);
  EXPECT_EQ(CubieCube().GetCCombP(), 0);
  EXPECT_EQ(CubieCube().GetECombP(), 0);
}

std::array<std::int8_t, 54> FaceNumbers(const std::string& facelets) {
  std::array<std::int8_t, 54> f{};
  for (int i = 0; i < 54; ++i)
    f[i] = static_cast<std::int8_t>(std::string("URFDLB").find(facelets[i]));
  return f;
}

TEST(Cube333ModelTest, FaceletsRoundTrip) {
  base::RandomSource random(8);
  for (int i = 0; i < 1000; ++i) {
    const CubieCube cube = RandomCubie(random);
    CubieCube back(0, 0, 0, 0);
    Util::ToCubieCube(FaceNumbers(Util::ToFaceCube(cube)), back);
    ASSERT_EQ(back, cube);
  }
  EXPECT_EQ(Util::ToFaceCube(CubieCube()), testkit::kSolvedFacelets);
}

TEST(Cube333ModelTest, VerifyCodes) {
  auto with = [](auto change) {
    CubieCube c;
    change(c);
    return c;
  };
  struct Case {
    const char* what;
    CubieCube cube;
    int code;
  };
  const std::vector<Case> cases = {
      {"one flipped edge", with([](CubieCube& c) { c.EO[3] = 1; }), -3},
      {"one twisted corner", with([](CubieCube& c) { c.CO[5] = 2; }), -5},
      {"two swapped corners", with([](CubieCube& c) { std::swap(c.CP[0], c.CP[6]); }), -6},
      {"two swapped edges", with([](CubieCube& c) { std::swap(c.EP[1], c.EP[9]); }), -6},
      {"an edge twice", with([](CubieCube& c) { c.EP[1] = 0; }), -2},
      {"an edge out of range", with([](CubieCube& c) { c.EP[1] = 40; }), -2},
      {"a corner out of range", with([](CubieCube& c) { c.CP[2] = -1; }), -4},
  };
  // Each case breaks one rule: flips must sum to an even number, twists to a multiple of 3, both
  // permutations must share parity, and each piece must occur once.
  for (const Case& c : cases) EXPECT_EQ(c.cube.Verify(), c.code) << c.what;

  base::RandomSource random(3);
  CubieCube product;
  for (int i = 0; i < 200; ++i) {
    product = Product(product, Sym().MoveCube[random.Next(18)]);
    ASSERT_EQ(product.Verify(), 0);
  }
}

TEST(Cube333ModelTest, CornerMatchedOnAllColours) {
  // Solved with facelets 8 and 29 exchanged: the U and D stickers of two
  // corners swapped, which no real cube shows.
  const std::string swapped = "UUUUUUUUDRRRRRRRRRFFFFFFFFFDDUDDDDDDLLLLLLLLLBBBBBBBBB";
  std::string twisted(testkit::kSolvedFacelets);
  // Facelets 8, 9 and 20 belong to one corner. Cycling them twists it in place, so all pieces
  // still exist and only the twist sum fails, whereas the swapped net contains a corner that
  // matches no piece.
  const char u = twisted[8], r = twisted[9], f = twisted[20];
  twisted[8] = r;
  twisted[9] = f;
  twisted[20] = u;
  Search search;
  EXPECT_EQ(search.Verify(twisted), -5);
  EXPECT_EQ(search.Verify(swapped), -4);
  EXPECT_EQ(search.Solution(swapped, 21, 60000, 0, 0), "Error 4");
}

}  // namespace
