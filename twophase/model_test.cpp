// The cube model and its coordinates, checked against the independent
// sticker simulator where a sticker view exists.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "base/random.h"
#include "testing/cube_simulator.h"
#include "twophase/cubie_cube.h"
#include "twophase/face_cube.h"

namespace Tessel {
namespace {

// The letter order matches the index order of moveCube, so one face number serves both the model
// and the simulator.
constexpr std::string_view kFaces = "URFDLB";

// The model's cube after `turns` (face index 0..5, each one clockwise quarter).
CubieCube Turned(std::initializer_list<int> turns) {
  // Corners and edges are multiplied separately, so a full turn needs both calls.
  CubieCube c;
  for (int face : turns) {
    c.cornerMultiply(CubieCube::moveCube[face]);
    c.edgeMultiply(CubieCube::moveCube[face]);
  }
  return c;
}

// Takes a by value, so the caller's cube is not changed by the products.
CubieCube Product(CubieCube a, const CubieCube& b) {
  a.cornerMultiply(b);
  a.edgeMultiply(b);
  return a;
}

// Ties the text, sticker and piece views to the simulator's solved string, the starting point for
// the comparisons below.
TEST(CubeModelTest, SolvedCube) {
  const FaceCube solved;
  EXPECT_EQ(solved.to_String(), testkit::kSolvedFacelets);
  EXPECT_EQ(solved.toCubieCube(), CubieCube());
  EXPECT_EQ(CubieCube().verify(), 0);
  EXPECT_EQ(CubieCube().toFaceCube().to_String(), testkit::kSolvedFacelets);
}

TEST(CubeModelTest, TurnsMatchTheSimulator) {
  using K = Corner;
  using E = Edge;
  // One turn is written out by hand to fix the meaning of the arrays: entry i names the piece that
  // arrives at position i. The inverse reading would list the cycle the other way.
  const CubieCube u = Turned({0});
  EXPECT_EQ(u.cp, (CubieCube::CornerArray{K::UBR, K::URF, K::UFL, K::ULB, K::DFR, K::DLF, K::DBL,
                                          K::DRB}));
  EXPECT_EQ(u.ep, (CubieCube::EdgeArray{E::UB, E::UR, E::UF, E::UL, E::DR, E::DF, E::DL, E::DB,
                                        E::FR, E::FL, E::BL, E::BR}));
  for (int face = 0; face < 6; ++face) {
    // Four equal turns must cancel in orientation as well as in permutation.
    EXPECT_EQ(Turned({face, face, face, face}), CubieCube()) << kFaces[face];
    EXPECT_EQ(Turned({face}).toFaceCube().to_String(), testkit::ApplyMoves(kFaces.substr(face, 1)))
        << kFaces[face];
  }
  // Longer sequences: the model's stickers follow the simulator's.
  base::RandomSource random(7);
  // The fixed seed makes a failing sequence repeatable, and the message prints its moves.
  for (int trial = 0; trial < 50; ++trial) {
    CubieCube c;
    std::string moves;
    for (int i = 0; i < 25; ++i) {
      const int face = static_cast<int>(random.Next(6));
      // Multiplying on the right appends the turn, which matches adding its letter at the end of
      // the text.
      c = Product(c, CubieCube::moveCube[face]);
      moves += kFaces[face];
    }
    EXPECT_EQ(c.toFaceCube().to_String(), testkit::ApplyMoves(moves)) << moves;
  }
}

TEST(CubeModelTest, VerifyCodes) {
  auto withStickers = [](std::initializer_list<std::pair<Facelet, Color>> changes) {
    FaceCube f;
    for (auto [facelet, color] : changes) f.at(facelet) = color;
    return f.toCubieCube();
  };
  // Each of these cubes breaks one rule and keeps the rest, so an earlier check in verify cannot
  // hide the expected code.
  CubieCube flipped, twisted, swapped;
  flipped.eo[0] = 1;
  twisted.co[0] = 1;
  std::swap(swapped.ep[0], swapped.ep[1]);
  const struct {
    const char* name;
    CubieCube cube;
    int code;
  } cases[] = {
      {"solved", CubieCube(), 0},
      {"one edge flipped", flipped, -3},
      {"one corner twisted", twisted, -5},
      {"two edges swapped", swapped, -6},
      // UFL painted as URF: the corner reading finds URF twice.
      {"two URF corners", withStickers({{Facelet::F1, Color::R}, {Facelet::L3, Color::F}}), -4},
      // UF shows no edge's colours and is read as UR.
      {"unmatched edge", withStickers({{Facelet::F2, Color::U}}), -2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cube.verify(), c.code) << c.name;
}

TEST(CubeModelTest, CornerReadingIgnoresTheUpDownColour) {
  // D, R, F on the URF position still reads as URF in orientation 0.
  FaceCube f;
  // D counts as an up-or-down colour, so the search for the reference sticker still stops at the
  // first one.
  f.at(Facelet::U9) = Color::D;
  EXPECT_EQ(f.toCubieCube(), CubieCube());
}

TEST(CubeModelTest, RandomCubesRoundTripAndInvert) {
  base::RandomSource random(11);
  for (int trial = 0; trial < 200; ++trial) {
    CubieCube c;
    // The bounds are 8! and 12!, the full ranges of the two permutation coordinates.
    c.setURFtoDLB(static_cast<std::int32_t>(random.Next(40320)));
    c.setURtoBR(static_cast<std::int32_t>(random.Next(479001600)));
    // Swapping two edges changes only the edge parity, so the pair then agrees and verify can
    // return 0.
    if (c.cornerParity() != c.edgeParity()) std::swap(c.ep[0], c.ep[1]);
    // Both setters derive the last piece from the others, which keeps the twist and flip sums
    // valid for any value drawn.
    c.setTwist(static_cast<std::int16_t>(random.Next(2187)));
    c.setFlip(static_cast<std::int16_t>(random.Next(2048)));
    ASSERT_EQ(c.verify(), 0);
    EXPECT_EQ(c.toFaceCube().toCubieCube(), c);
    CubieCube inverse;
    c.invCubieCube(inverse);
    // The inverse is tried on both sides, with permutation and orientation compared together.
    EXPECT_EQ(Product(inverse, c), CubieCube());
    EXPECT_EQ(Product(c, inverse), CubieCube());
  }
}

TEST(CoordinatesTest, KnownCubes) {
  // No coordinate is negative, so -1 cannot be mistaken for an expected value.
  constexpr int kUnchecked = -1;
  const struct {
    const char* name;
    CubieCube cube;
    int twist, flip, parity, FRtoBR, URFtoDLF, URtoUL, UBtoDF, URtoDF;
  } cases[] = {
      {"solved", CubieCube(), 0, 0, 0, 0, 0, 0, 114, 0},
      {"U", Turned({0}), 0, 0, 1, 0, 6, 18, 96, 6},
      {"R", Turned({1}), 1494, 0, 1, 8824, 6412, 1006, 419, 379224},
      {"F", Turned({2}), 1236, 550, 1, 5521, kUnchecked, kUnchecked, kUnchecked, kUnchecked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cube.getTwist(), c.twist);
    EXPECT_EQ(c.cube.getFlip(), c.flip);
    EXPECT_EQ(c.cube.cornerParity(), c.parity);
    EXPECT_EQ(c.cube.getFRtoBR(), c.FRtoBR);
    // The marker in this one column stands for the whole row, so all four remaining coordinates
    // are skipped together.
    if (c.URFtoDLF == kUnchecked) continue;
    EXPECT_EQ(c.cube.getURFtoDLF(), c.URFtoDLF);
    EXPECT_EQ(c.cube.getURtoUL(), c.URtoUL);
    EXPECT_EQ(c.cube.getUBtoDF(), c.UBtoDF);
    EXPECT_EQ(c.cube.getURtoDF(), c.URtoDF);
  }
  // These two number whole permutations, and the unchanged order is their zero.
  EXPECT_EQ(CubieCube().getURFtoDLB(), 0);
  EXPECT_EQ(CubieCube().getURtoBR(), 0);
}

TEST(CoordinatesTest, SettersInvertGetters) {
  // The sizes follow from the pieces counted: 3^7 twists, 2^11 flips, 12 * 11 * 10 * 9 placements
  // of four edges, 12 * 11 * 10 of three, and 8! / 2! for six of the eight corners.
  const struct {
    const char* name;
    std::int32_t size;
    std::int32_t step;  // every value, or a sample for the largest range
    std::function<void(CubieCube&, std::int32_t)> set;
    std::function<std::int32_t(const CubieCube&)> get;
  } coordinates[] = {
      {"twist", 2187, 1, [](CubieCube& c, int v) { c.setTwist(static_cast<std::int16_t>(v)); },
       [](const CubieCube& c) { return c.getTwist(); }},
      {"flip", 2048, 1, [](CubieCube& c, int v) { c.setFlip(static_cast<std::int16_t>(v)); },
       [](const CubieCube& c) { return c.getFlip(); }},
      {"FRtoBR", 11880, 1, [](CubieCube& c, int v) { c.setFRtoBR(static_cast<std::int16_t>(v)); },
       [](const CubieCube& c) { return c.getFRtoBR(); }},
      {"URFtoDLF", 20160, 1,
       [](CubieCube& c, int v) { c.setURFtoDLF(static_cast<std::int16_t>(v)); },
       [](const CubieCube& c) { return c.getURFtoDLF(); }},
      {"URtoUL", 1320, 1, [](CubieCube& c, int v) { c.setURtoUL(static_cast<std::int16_t>(v)); },
       [](const CubieCube& c) { return c.getURtoUL(); }},
      {"UBtoDF", 1320, 1, [](CubieCube& c, int v) { c.setUBtoDF(static_cast<std::int16_t>(v)); },
       [](const CubieCube& c) { return c.getUBtoDF(); }},
      {"URtoDF", 665280, 1, [](CubieCube& c, int v) { c.setURtoDF(v); },
       [](const CubieCube& c) { return c.getURtoDF(); }},
      {"URFtoDLB", 40320, 1, [](CubieCube& c, int v) { c.setURFtoDLB(v); },
       [](const CubieCube& c) { return c.getURFtoDLB(); }},
      {"URtoBR", 479001600, 4799, [](CubieCube& c, int v) { c.setURtoBR(v); },
       [](const CubieCube& c) { return c.getURtoBR(); }},
  };
  for (const auto& coordinate : coordinates) {
    int failures = 0;
    // Stops after about five failures, so a broken pair does not flood the log.
    for (std::int32_t v = 0; v < coordinate.size && failures < 5; v += coordinate.step) {
      // Walking from both ends makes the sampled range include its first and last value, 0 and
      // 479001599, whatever the step.
      for (std::int32_t value : {v, coordinate.size - 1 - v}) {
        // A fresh cube for each value keeps one setter call from leaning on what the last one
        // left.
        CubieCube c;
        coordinate.set(c, value);
        if (coordinate.get(c) != value) {
          ADD_FAILURE() << coordinate.name << " " << value << " reads " << coordinate.get(c);
          ++failures;
        }
      }
    }
  }
}

TEST(CoordinatesTest, BinomialCoefficients) {
  const struct {
    // Covers the edges of the formula: n < k gives 0, k = 0 skips the loop, and 8 over 6 is
    // computed as 8 over 2.
    int n, k, value;
  } cases[] = {{11, 4, 330}, {8, 6, 28}, {12, 3, 220}, {3, 4, 0}, {5, 0, 1}, {11, 11, 1}};
  for (const auto& c : cases) EXPECT_EQ(CubieCube::Cnk(c.n, c.k), c.value) << c.n << " " << c.k;
}

TEST(CoordinatesTest, MergeOfTheTwoEdgeTriples) {
  // 0 and 114 are the solved values of the two triples, so their union is solved too. With 0 and 0
  // both triples claim the first three positions.
  EXPECT_EQ(CubieCube::getURtoDF(0, 114), 0);
  EXPECT_EQ(CubieCube::getURtoDF(0, 0), -1);
  // Every way to place six distinct edges in the eight U and D positions
  // comes out exactly once.
  std::set<std::int32_t> seen;
  int merged = 0;
  for (int i = 0; i < 336; ++i) {
    for (int j = 0; j < 336; ++j) {
      const std::int32_t v =
          CubieCube::getURtoDF(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j));
      // Overlapping triples give -1 and are left out of the count.
      if (v < 0) continue;
      ++merged;
      seen.insert(v);
    }
  }
  // The number of merges equals the number of distinct values, so no two pairs share a result.
  // With 0 as the lowest and 20159 as the highest, 20160 distinct values leave no gap.
  EXPECT_EQ(merged, 8 * 7 * 6 * 5 * 4 * 3);
  ASSERT_EQ(seen.size(), 20160u);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 20159);
}

}  // namespace
}  // namespace Tessel
