/*
 * Tests the move engine, the relabelling helpers and the solution optimiser with two kinds of
 * evidence. The independent simulator confirms the effect of face turns and of optimised texts,
 * while hand-written cases pin down parsing, selectors, rejected input and exact output. Rotated
 * and Optimized build a new solver for each call, so cases share no state. Many selector cases
 * compare the engine with itself and therefore rest on the face-turn test.
 */
#include "cfop/tools.h"

#include <gtest/gtest.h>

#include <string>

#include "base/random.h"
#include "cfop/constants.h"
#include "cfop/facelets.h"
#include "cfop/fridrich_solver.h"
#include "cfop/test_util.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

using testutil::CubeAfter;

// Returning the cube lets calls nest, so one move text can follow another in a single expression.
std::string Rotated(std::string cube, int st, int cn, std::string_view tag = "") {
  FridrichSolver solver(cube);
  Tools::RotateCube(solver, st, cn, tag);
  return solver.Cube;
}

// Each face turn of the move engine, reached through its face selector, does
// to the converted cube what the simulator's turn does to the facelets.
TEST(MoveEngineTest, FaceTurnsAgreeWithTheSimulator) {
  base::RandomSource random(11);
  // On the solved cube a mix-up of equal-coloured stickers goes unseen; the mixed states can
  // expose it.
  std::vector<std::string> states = {std::string(testkit::kSolvedFacelets)};
  for (int i = 0; i < 20; ++i) states.push_back(testkit::RandomLegalFacelets(random));
  constexpr std::string_view kFaces = "RUFBLD";                        // st 14..19
  constexpr std::array<std::string_view, 3> kSuffix = {"", "'", "2"};  // cn 1..3
  for (const std::string& facelets : states) {
    for (int f = 0; f < 6; ++f) {
      for (int cn = 1; cn <= 3; ++cn) {
        const std::string move = std::string(1, kFaces[f]) + std::string(kSuffix[cn - 1]);
        // Turning after conversion must equal converting after the turn. 14 + f holds only while
        // kFaces keeps RotateCube's selector order: f = 1 with cn = 3 is st 15, U2.
        EXPECT_EQ(Rotated(FaceletsToCube(facelets), 14 + f, cn),
                  FaceletsToCube(testkit::ApplyMoves(move, facelets)))
            << move << " on " << facelets;
      }
    }
  }
}

TEST(MoveEngineTest, ReadsMoveTextAndSelectors) {
  const std::string solved(Constants::SolvedCube);
  const std::string scrambled = CubeAfter("R U2 F' L D B2");
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  };
  // Two rows also depend on the algorithm tables: F2L entry 237 must act like R U R', and PLL
  // entry 7 must leave this cube as it is, since just the U' pre-turn is expected. Alignment and
  // face selectors number their turns differently: U2 is cn 2 in the first and cn 3 in the second.
  const Case cases[] = {
      {"a text then its inverse", Rotated(Rotated(solved, 123, 123, "U' R2"), 123, 123, "R2 U"),
       solved},
      {"a bare final letter turns clockwise", Rotated(scrambled, 123, 123, "R U R' U' F"),
       Rotated(Rotated(scrambled, 123, 123, "R U R' U'"), 16, 1)},
      {"double blanks", Rotated(scrambled, 123, 123, "  R  U'  F2 "),
       Rotated(scrambled, 123, 123, "R U' F2")},
      {"a suffix only counts after its letter", Rotated(scrambled, 123, 123, "R ' U 2"),
       Rotated(scrambled, 123, 123, "R U")},
      {"empty text", Rotated(scrambled, 123, 123, ""), scrambled},
      {"alignment 3 is no move", Rotated(scrambled, 0, 3), scrambled},
      {"alignment U2", Rotated(scrambled, 0, 2), Rotated(scrambled, 15, 3)},
      {"face selector 4 is no move", Rotated(scrambled, 14, 4), scrambled},
      {"unknown selector", Rotated(scrambled, 20, 0), scrambled},
      {"tag needs cn 123", Rotated(scrambled, 123, 0, "R"), scrambled},
      {"PLL pre-turn U'", Rotated(scrambled, 10, 7), Rotated(scrambled, 15, 2)},
      {"F2L entry via yPerm", Rotated(scrambled, 2, 237),
       Rotated(scrambled, 123, 123, Tools::yPerm("R U' R'"))},
      {"OLL entry via ydPerm", Rotated(scrambled, 6, 0),
       Rotated(scrambled, 123, 123, Tools::ydPerm(Constants::OLL_Algs[0]))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(MoveEngineTest, RejectsWhatItCannotApply) {
  const std::string solved(Constants::SolvedCube);
  // The values 92, 383, 58 and 22 must lie past the end of their tables, so a table that grows
  // needs a new number here.
  for (auto [st, cn] : {std::pair{1, 92}, {1, -1}, {5, 383}, {9, 58}, {13, 22}}) {
    EXPECT_THROW(Rotated(solved, st, cn), std::out_of_range) << st << " " << cn;
  }
  // In "R x" and "R3" a valid R precedes the bad character, so an engine that turned while still
  // checking would leave a changed cube.
  for (const char* text : {"R x", "r", "R3", "R,U", "U\tR"}) {
    // The solver is kept here because Rotated would lose the cube when the call throws.
    FridrichSolver solver(solved);
    EXPECT_THROW(Tools::RotateCube(solver, 123, 123, text), std::invalid_argument) << text;
    EXPECT_EQ(solver.Cube, solved) << text;
  }
  EXPECT_THROW(Rotated(solved.substr(1), 14, 1), std::invalid_argument);
}

TEST(ToolsTest, RelabelsAndPairsEdges) {
  EXPECT_EQ(Tools::yPerm("R U R' F'"), "B U B' R'");
  EXPECT_EQ(Tools::y2Perm("R U R' F'"), "L U L' B'");
  EXPECT_EQ(Tools::ydPerm("R U R' F'"), "F U F' L'");
  // Yd undoes Y, and the double blank must survive because relabelling copies spacing.
  EXPECT_EQ(Tools::ydPerm(Tools::yPerm("F  B2 L' R D")), "F  B2 L' R D");
  EXPECT_EQ(Tools::ConjugateEdge(5), 12);
  EXPECT_EQ(Tools::ConjugateEdge(12), 5);
  EXPECT_EQ(Tools::ConjugateEdge(4), 999);
  EXPECT_EQ(Tools::ConjugateEdge(0), 999);
  // A position missing from the pair table gives 999, which maps to 999 again and fails the
  // comparison.
  for (int e : Constants::EdgePositions)
    EXPECT_EQ(Tools::ConjugateEdge(Tools::ConjugateEdge(e)), e);
  EXPECT_EQ(Tools::InvertMoves("R U2  F'"), "F U2 R'");
}

// An empty cube will do, since the optimiser works on Solution and Length alone.
std::pair<std::string, int> Optimized(std::string raw) {
  FridrichSolver solver("");
  solver.Solution = std::move(raw);
  Tools::OptimizeSolution(solver);
  return {solver.Solution, solver.Length};
}

TEST(OptimizerTest, MergesNeighbouringTurnsOfOneFace) {
  // R U U' R' comes out empty only if the scan steps back after U U' cancels. In U2 U2 U2 the
  // first pair cancels and one U2 remains.
  const std::pair<const char*, const char*> cases[] = {
      {" R U R' U'", "R U R' U'"},
      {"R R", "R2"},
      {"R R'", ""},
      {"R' R", ""},
      {"R R2", "R'"},
      {"R' R'", "R2"},
      {"R' R2", "R"},
      {"R2 R'", "R"},
      {"R2 R", "R'"},
      {"R2 R2", ""},
      {"R U U' R'", ""},
      {"U2 U2 U2", "U2"},
      {"F2 F2 F", "F"},
      {"R L R'", "R L R'"},
      {"B U B' U' B U B'", "B U B' U' B U B'"},
      {" U  F' U' F", "U F' U' F"},
      {"", ""},
      {"   ", ""},
  };
  for (auto [raw, want] : cases) {
    const auto [got, length] = Optimized(raw);
    EXPECT_EQ(got, want) << '"' << raw << '"';
    // Single blanks part the moves, so a text that is not empty has one move more than it has
    // blanks.
    EXPECT_EQ(length, want[0] == '\0' ? 0 : std::count(got.begin(), got.end(), ' ') + 1) << raw;
  }
}

TEST(OptimizerTest, RandomTextKeepsItsEffect) {
  base::RandomSource random(5);
  constexpr std::string_view kFaces = "RRUL";  // few faces, so many merges
  constexpr std::array<std::string_view, 3> kSuffix = {"", "'", "2"};
  for (int n = 0; n < 500; ++n) {
    std::string raw;
    const int moves = static_cast<int>(random.Next(25));
    for (int i = 0; i < moves; ++i) {
      raw += std::string(random.Next(3), ' ');
      raw += kFaces[random.Next(kFaces.size())];
      raw += kSuffix[random.Next(3)];
      // This leaves a trailing blank on any text with moves, which the optimiser must drop.
      raw += ' ';
    }
    const auto [got, length] = Optimized(raw);
    // Equal effect alone would accept a text with nothing merged; WellFormed also rejects
    // neighbours on one face and stray blanks.
    EXPECT_EQ(testkit::ApplyMoves(got), testkit::ApplyMoves(raw)) << raw;
    EXPECT_TRUE(testutil::WellFormed(got)) << got;
    EXPECT_EQ(length, got.empty() ? 0 : std::count(got.begin(), got.end(), ' ') + 1) << got;
  }
}

}  // namespace
}  // namespace Brevik
