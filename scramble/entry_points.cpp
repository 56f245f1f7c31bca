#include "scramble/entry_points.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "base/random.h"
#include "scramble/puzzles/cube_puzzle.h"
#include "scramble/puzzles/three_by_three_cube_puzzle.h"
#include "scramble/puzzles/two_by_two_cube_puzzle.h"
#include "scramble/solvers/two_by_two_solver.h"

namespace Skarn {

namespace {

using Puzzles::CubePuzzle;
using Face = CubePuzzle::Face;
using StickerMap = std::array<int, 24>;

// List index of each input letter.
constexpr StickerMap WhiteStickerMap{4,  5,  6,  7,  0,  1,  2,  3,  8,  9,  10, 11,
                                     16, 17, 18, 19, 12, 13, 14, 15, 20, 21, 22, 23};
constexpr StickerMap NewWhiteStickerMap{5,  7,  4,  6,  8,  9,  10, 11, 12, 13, 14, 15,
                                        18, 16, 19, 17, 20, 21, 22, 23, 0,  1,  2,  3};
constexpr StickerMap YellowStickerMap{19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,
                                      7,  6,  5,  4,  3,  2,  1,  0,  23, 22, 21, 20};
constexpr StickerMap NewYellowStickerMap{17, 19, 16, 18, 23, 22, 21, 20, 15, 14, 13, 12,
                                         6,  4,  7,  5,  11, 10, 9,  8,  3,  2,  1,  0};

// Seven corners move around the fixed one at DBL, which gives 7! = 5040 arrangements.
constexpr int kPermutationCount = 5040;
// Six of the seven twists are free, 3^6 = 729; the last follows because the twists of a cube add
// up to a multiple of three.
constexpr int kOrientationCount = 729;
// Any 2x2x2 position can be solved in 11 face turns or fewer, so this limit shuts out no real
// position.
constexpr int kMaxSolutionLength = 11;

int FaceColourOfLetter(char letter) {
  switch (letter) {
    case 'R':
      return 0;
    case 'U':
      return 1;
    case 'F':
      return 2;
    case 'L':
      return 3;
    case 'D':
      return 4;
    case 'B':
      return 5;
    default:
      return -1;
  }
}

std::array<int, 24> ReadStickerList(std::optional<std::string_view> formular,
                                    const StickerMap& map) {
  if (!formular || formular->size() < map.size()) {
    throw std::invalid_argument("A 2x2x2 sticker text needs 24 letters");
  }
  std::array<int, 24> list{};
  int colour = 0;
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (int read = FaceColourOfLetter((*formular)[i]); read >= 0) colour = read;
    list[map[i]] = colour;
  }
  return list;
}

// The 2x2x2 image that `state` describes, coloured from the DBL corner
// `reference` (its D, B and L colours) as NewToTwoByTwoState reads them.
CubePuzzle::Image RebuildImage(const Solvers::TwoByTwoState& state,
                               const std::array<int, 3>& reference) {
  const auto opposite = [](int colour) { return (colour + 3) % CubePuzzle::kFaceCount; };
  std::array<int, CubePuzzle::kFaceCount> colourOfFace{};
  colourOfFace[static_cast<int>(Face::D)] = reference[0];
  colourOfFace[static_cast<int>(Face::B)] = reference[1];
  colourOfFace[static_cast<int>(Face::L)] = reference[2];
  colourOfFace[static_cast<int>(Face::U)] = opposite(reference[0]);
  colourOfFace[static_cast<int>(Face::F)] = opposite(reference[1]);
  colourOfFace[static_cast<int>(Face::R)] = opposite(reference[2]);

  const auto places = CubePuzzle::GetCornerStickerPlaces(2);
  const Solvers::TwoByTwoSolver::Corners pieces =
      Solvers::TwoByTwoSolver::UnpackPerm(state.Permutation);
  const Solvers::TwoByTwoSolver::Corners twists =
      Solvers::TwoByTwoSolver::UnpackOrient(state.Orientation);
  CubePuzzle::Image image(2);
  for (int place = 0; place < 8; ++place) {
    const int piece = place < 7 ? pieces[place] : 7;
    const int twist = place < 7 ? twists[place] / 8 : 0;
    for (int k = 0; k < 3; ++k) {
      // The piece's U/D sticker sits at `twist`, the others follow clockwise.
      const Face home = places[piece][(k - twist + 3) % 3].face;
      const CubePuzzle::Sticker& sticker = places[place][k];
      image.At(sticker.face, sticker.row, sticker.col) =
          static_cast<std::int8_t>(colourOfFace[static_cast<int>(home)]);
    }
  }
  return image;
}

std::string Solve222(std::optional<std::string_view> formular, const StickerMap& map) {
  const std::array<int, 24> list = ReadStickerList(formular, map);
  const CubePuzzle puzzle(2);
  const CubePuzzle::CubeStatePtr cube = puzzle.NewCubeState(list);
  const std::optional<Solvers::TwoByTwoState> state =
      CubePuzzle::NewToTwoByTwoState(cube->GetImage());
  if (!state) return "NoSolution";
  if (state->Permutation < 0 || state->Permutation >= kPermutationCount || state->Orientation < 0 ||
      state->Orientation >= kOrientationCount) {
    return "NoSolution";
  }
  // Repeated, mirrored or twisted corners and wrong colour counts all show
  // as stickers that differ from those of the packed position.
  if (RebuildImage(*state, CubePuzzle::GetStickersByPiece(cube->GetImage())[7]) !=
      cube->GetImage()) {
    return "NoSolution";
  }
  const std::optional<std::string> text =
      Solvers::TwoByTwoSolver().SolveIn(*state, kMaxSolutionLength);
  if (!text) return "NoSolution";
  if (text->empty()) return "Solved";
  return *text;
}

}  // namespace

std::string GetWCAFormula3(base::RandomSource& random) {
  return Puzzles::ThreeByThreeCubePuzzle().GenerateWcaScramble(random);
}

std::string GetWCAFormula2(base::RandomSource& random) {
  return Puzzles::TwoByTwoCubePuzzle().GenerateWcaScramble(random);
}

std::string GetWCAFormula3() { return GetWCAFormula3(base::ProcessRandom()); }

std::string GetWCAFormula2() { return GetWCAFormula2(base::ProcessRandom()); }

std::string GetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular) {
  return Solve222(formular, WhiteStickerMap);
}

std::string NewGetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular) {
  return Solve222(formular, NewWhiteStickerMap);
}

std::string GetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular) {
  return Solve222(formular, YellowStickerMap);
}

std::string NewGetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular) {
  return Solve222(formular, NewYellowStickerMap);
}

}  // namespace Skarn
