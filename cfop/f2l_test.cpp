#include "cfop/f2l.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "cfop/constants.h"
#include "cfop/facelets.h"
#include "cfop/fridrich_solver.h"
#include "cfop/test_util.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace Brevik {
namespace {

FridrichSolver F2LOf(std::string_view facelets) {
  FridrichSolver solver(FaceletsToCube(facelets));
  F2L::Solve(solver);
  return solver;
}

TEST(F2LTest, AppendsOneAlgorithmPerOpenSlot) {
  testkit::PieceState noOrangeBlue;  // the OB edge sits in the D layer
  std::swap(noOrangeBlue.edgePerm[11], noOrangeBlue.edgePerm[4]);
  std::swap(noOrangeBlue.edgePerm[8], noOrangeBlue.edgePerm[9]);
  struct Case {
    const char* name;
    std::string facelets;
    const char* raw;
    int error;
  };
  const Case cases[] = {
      {"first two layers done", testkit::ApplyMoves("R U R' U R U2 R' U"), "", 0},
      {"front-right pair out", testkit::ApplyMoves("R U R'"), " R U' R'", 0},
      {"back-right pair out", testkit::ApplyMoves("B U B'"), " B U' B'", 0},
      {"no orange-blue edge above D", testkit::FaceletsOf(noOrangeBlue), "", -2},
  };
  for (const Case& c : cases) {
    const FridrichSolver solver = F2LOf(c.facelets);
    EXPECT_EQ(solver.Solution, c.raw) << c.name;
    EXPECT_EQ(solver.ErrorCode, c.error) << c.name;
  }
}

// The dispatch reads the key from the scratch; a key without an algorithm
// still costs a blank.
TEST(F2LTest, DispatchAppendsTheSlotsRelabelledAlgorithm) {
  struct Case {
    void (*dispatch)(FridrichSolver&);
    int edge, corner;
    const char* raw;
  };
  const Case cases[] = {
      {F2L::F2L_GO, 41, 44, " R U' R'"}, {F2L::F2L_OB, 37, 38, " B U' B'"},
      {F2L::F2L_GO, 14, 17, " "},        {F2L::F2L_OB, 14, 17, " "},
      {F2L::F2L_BR, 23, 26, " "},        {F2L::F2L_RG, 32, 35, " "},
  };
  for (const Case& c : cases) {
    FridrichSolver solver(Constants::SolvedCube);
    solver.ecc1 = c.edge;
    solver.cc1 = c.corner;
    c.dispatch(solver);
    EXPECT_EQ(solver.Solution, c.raw) << c.edge << " " << c.corner;
  }
}

TEST(F2LTest, AssignCornorNamesTheOtherStickersOfTheCorner) {
  const auto& facelet = testutil::FaceletOfSticker();
  const auto cubie = [&](int sticker) {
    return testkit::StickerPlaceOf(facelet[sticker]).position;
  };
  for (int p : Constants::CornorPositions) {
    FridrichSolver solver(Constants::SolvedCube);
    F2L::AssignCornor(solver, p);
    EXPECT_EQ(std::set<int>({p, solver.cc1, solver.cc2}).size(), 3u) << p;
    EXPECT_EQ(cubie(solver.cc1), cubie(p)) << p;
    EXPECT_EQ(cubie(solver.cc2), cubie(p)) << p;
  }
}

// Piece slots of the simulator's state model.
constexpr int kUpCorners[] = {0, 1, 2, 3}, kUpEdges[] = {0, 1, 2, 3};
// F2L slots in solving order OB, BR, RG, GO: corner slot, edge slot.
constexpr std::array<std::array<int, 2>, 4> kPairs = {{{7, 11}, {6, 10}, {5, 9}, {4, 8}}};

// Places `corner` and `edge` pieces (with twist and flip), puts the other
// free pieces into the other free slots and makes the cube legal with them.
testkit::PieceState Arrange(std::vector<int> cornerSlots, std::vector<int> edgeSlots,
                            int cornerPiece, int cornerAt, int twist, int edgePiece, int edgeAt,
                            int flip) {
  testkit::PieceState s;
  std::vector<int> corners = cornerSlots, edges = edgeSlots;
  corners.erase(std::find(corners.begin(), corners.end(), cornerPiece));
  edges.erase(std::find(edges.begin(), edges.end(), edgePiece));
  cornerSlots.erase(std::find(cornerSlots.begin(), cornerSlots.end(), cornerAt));
  edgeSlots.erase(std::find(edgeSlots.begin(), edgeSlots.end(), edgeAt));
  s.cornerPerm[cornerAt] = cornerPiece;
  s.cornerTwist[cornerAt] = twist;
  s.edgePerm[edgeAt] = edgePiece;
  s.edgeFlip[edgeAt] = flip;
  for (std::size_t i = 0; i < corners.size(); ++i) s.cornerPerm[cornerSlots[i]] = corners[i];
  for (std::size_t i = 0; i < edges.size(); ++i) s.edgePerm[edgeSlots[i]] = edges[i];
  s.cornerTwist[cornerSlots[0]] = (3 - twist) % 3;
  s.edgeFlip[edgeSlots[0]] = flip;
  if (!testkit::IsLegal(s)) std::swap(s.edgePerm[edgeSlots[0]], s.edgePerm[edgeSlots[1]]);
  return s;
}

// With the cross and the slots before it done, every place and turn of a
// slot's corner, with every place and flip of its edge, ends with the first
// two layers done.
TEST(F2LTest, FillsEverySlotFromEveryPlace) {
  for (int slot = 0; slot < 4; ++slot) {
    std::vector<int> cornerSlots(std::begin(kUpCorners), std::end(kUpCorners));
    std::vector<int> edgeSlots(std::begin(kUpEdges), std::end(kUpEdges));
    for (int later = slot; later < 4; ++later) {
      cornerSlots.push_back(kPairs[later][0]);
      edgeSlots.push_back(kPairs[later][1]);
    }
    const auto [corner, edge] = kPairs[slot];
    for (int cornerAt : cornerSlots) {
      for (int twist = 0; twist < 3; ++twist) {
        for (int edgeAt : edgeSlots) {
          for (int flip = 0; flip < 2; ++flip) {
            const testkit::PieceState state =
                Arrange(cornerSlots, edgeSlots, corner, cornerAt, twist, edge, edgeAt, flip);
            ASSERT_TRUE(testkit::IsLegal(state));
            const std::string facelets = testkit::FaceletsOf(state);
            const FridrichSolver solver = F2LOf(facelets);
            ASSERT_EQ(solver.ErrorCode, 0) << facelets;
            ASSERT_TRUE(
                testutil::FirstTwoLayersHome(testkit::ApplyMoves(solver.Solution, facelets)))
                << "slot " << slot << ": " << facelets << " with" << solver.Solution;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace Brevik
