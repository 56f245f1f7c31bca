#include "scramble/puzzles/megaminx_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/puzzles/algorithm_builder.h"
#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"
#include "testing/scripted_random.h"

namespace Skarn::Puzzles {
namespace {

using Face = MegaminxPuzzle::Face;
using Image = MegaminxPuzzle::Image;
using testkit::ScriptedRandom;
using Utils::AssertionFailure;
using Utils::Functions;

constexpr int kFaces = kMegaminxFaceCount;

Face F(int f) { return static_cast<Face>(f); }

// Every sticker labelled with its own place, 11 f + index.
Image Labelled() {
  Image image{};
  for (int f = 0; f < kFaces; ++f) {
    for (int i = 0; i <= MegaminxPuzzle::CenterIndex; ++i)
      image[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = 11 * f + i;
  }
  return image;
}

int Moved(const Image& a, const Image& b) {
  int moved = 0;
  for (int f = 0; f < kFaces; ++f) {
    for (int i = 0; i <= MegaminxPuzzle::CenterIndex; ++i)
      moved += a[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] !=
                       b[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)]
                   ? 1
                   : 0;
  }
  return moved;
}

Image Turned(Image image, Face face, int direction) {
  MegaminxPuzzle::Turn(image, face, direction);
  return image;
}

// A solved image after random face turns.
Image Scrambled(std::uint64_t seed) {
  base::RandomSource random(seed);
  Image image = MegaminxPuzzle::SolvedImage();
  for (int i = 0; i < 60; ++i)
    MegaminxPuzzle::Turn(image, F(static_cast<int>(random.Next(kFaces))),
                         1 + static_cast<int>(random.Next(4)));
  return image;
}

// The images reached from `start` by the two whole-puzzle spins.
std::set<Image> Rotations(const Image& start) {
  std::set<Image> seen{start};
  std::vector<Image> frontier{start};
  while (!frontier.empty()) {
    std::vector<Image> next;
    for (const Image& image : frontier) {
      for (Face axis : {Face::U, Face::L}) {
        Image spun = image;
        MegaminxPuzzle::SpinMinx(spun, axis, 1);
        if (seen.insert(spun).second) next.push_back(spun);
      }
    }
    frontier.swap(next);
  }
  return seen;
}

const MegaminxPuzzle::MegaminxState& AsMinx(const PuzzleStatePtr& state) {
  return dynamic_cast<const MegaminxPuzzle::MegaminxState&>(*state);
}

// ---- turns ----

TEST(MegaminxTurnTest, EveryFaceTurnIsAFiveCycleOfTwentyFiveStickers) {
  const Image labelled = Labelled();
  for (int f = 0; f < kFaces; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(Turned(labelled, F(f), 5), labelled);
    EXPECT_EQ(Turned(labelled, F(f), 0), labelled);
    EXPECT_EQ(Turned(labelled, F(f), -1), Turned(labelled, F(f), 4));
    EXPECT_EQ(Turned(labelled, F(f), 7), Turned(labelled, F(f), 2));

    const Image once = Turned(labelled, F(f), 1);
    EXPECT_EQ(Moved(once, labelled), 25);
    std::vector<int> labels;
    for (int g = 0; g < kFaces; ++g) {
      const auto& stickers = once[static_cast<std::size_t>(g)];
      labels.insert(labels.end(), stickers.begin(), stickers.end());
      EXPECT_EQ(stickers[MegaminxPuzzle::CenterIndex], 11 * g + MegaminxPuzzle::CenterIndex);
    }
    std::sort(labels.begin(), labels.end());
    std::vector<int> all(132);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(labels, all);
  }
}

TEST(MegaminxTurnTest, BigTurnsAndBadFaces) {
  const Image labelled = Labelled();
  for (Face face : {Face::Dbr, Face::D}) {
    Image image = labelled;
    MegaminxPuzzle::BigTurn(image, face, 5);
    EXPECT_EQ(image, labelled);
    MegaminxPuzzle::BigTurn(image, face, 1);
    EXPECT_NE(image, labelled);
    MegaminxPuzzle::BigTurn(image, face, 4);
    EXPECT_EQ(image, labelled);
  }
  Image image = labelled;
  for (int bad : {12, -1}) {
    EXPECT_THROW(MegaminxPuzzle::Turn(image, F(bad), 1), AssertionFailure);
    EXPECT_THROW(MegaminxPuzzle::BigTurn(image, F(bad), 1), AssertionFailure);
    EXPECT_THROW(MegaminxPuzzle::SpinToTop(image, F(bad)), AssertionFailure);
  }
}

TEST(MegaminxTurnTest, NamedTurns) {
  const MegaminxPuzzle puzzle;
  const PuzzleStatePtr solved = puzzle.GetSolvedState();
  const PuzzleStatePtr threeU = solved->Apply("U")->Apply("U")->Apply("U");
  EXPECT_TRUE(solved->Apply("U2'")->Equals(*threeU));
  EXPECT_TRUE(solved->Apply("U'")->Equals(*threeU->Apply("U")));
  EXPECT_TRUE(solved->Apply("U2")->Apply("U2'")->Equals(*solved));
  EXPECT_TRUE(solved->Apply("R++")->Apply("R--")->Equals(*solved));

  std::vector<std::string> expected;
  for (const char* face : {"U", "Bl", "Br", "R", "F", "L", "D", "Dr", "Dbr", "B", "Dbl", "Dl"}) {
    for (const char* suffix : {"", "2", "2'", "'"}) expected.push_back(std::string(face) + suffix);
  }
  for (const char* big : {"R", "D"}) {
    for (const char* suffix : {"+", "++", "--", "-"}) expected.push_back(std::string(big) + suffix);
  }
  EXPECT_EQ(solved->GetSuccessorsByName().Keys(), expected);
  EXPECT_EQ(solved->GetScrambleSuccessors().Keys(),
            (std::vector<std::string>{"R++", "R--", "D++", "D--", "U", "U2", "U2'", "U'"}));
  // "R+" is the big turn about Dbr, not a turn of the R face.
  const Image dbrTurned = [] {
    Image image = MegaminxPuzzle::SolvedImage();
    MegaminxPuzzle::BigTurn(image, Face::Dbr, 1);
    return image;
  }();
  EXPECT_EQ(AsMinx(solved->Apply("R+")).GetImage(), dbrTurned);
  EXPECT_THROW(solved->Apply("R3"), InvalidMoveException);
}

// ---- neighbours ----

TEST(MegaminxTurnTest, TurnsCommuteExactlyAwayFromNeighbours) {
  const Image labelled = Labelled();
  std::vector<std::set<int>> neighbours(kFaces);
  for (int f = 0; f < kFaces; ++f) {
    for (int g = 0; g < kFaces; ++g) {
      const Image fg = Turned(Turned(labelled, F(f), 1), F(g), 1);
      const Image gf = Turned(Turned(labelled, F(g), 1), F(f), 1);
      if (fg != gf) neighbours[static_cast<std::size_t>(f)].insert(g);
    }
  }
  for (int f = 0; f < kFaces; ++f) {
    const auto& mine = neighbours[static_cast<std::size_t>(f)];
    EXPECT_EQ(mine.size(), 5u) << f;
    EXPECT_FALSE(mine.count(static_cast<int>(Functions::OppositeFace(F(f))))) << f;
    for (int g : mine) EXPECT_TRUE(neighbours[static_cast<std::size_t>(g)].count(f)) << f << g;
  }
  const auto ids = [](std::initializer_list<Face> faces) {
    std::set<int> out;
    for (Face face : faces) out.insert(static_cast<int>(face));
    return out;
  };
  EXPECT_EQ(neighbours[0], ids({Face::Bl, Face::Br, Face::R, Face::F, Face::L}));
  EXPECT_EQ(neighbours[6], ids({Face::Dr, Face::Dbr, Face::B, Face::Dbl, Face::Dl}));
}

TEST(MegaminxFacesTest, OppositeFaces) {
  const std::vector<std::pair<Face, Face>> pairs{{Face::U, Face::D},   {Face::Bl, Face::Dr},
                                                 {Face::Br, Face::Dl}, {Face::R, Face::Dbl},
                                                 {Face::F, Face::B},   {Face::L, Face::Dbr}};
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(Functions::OppositeFace(a), b);
    EXPECT_EQ(Functions::OppositeFace(b), a);
  }
  for (int bad : {12, -1}) {
    try {
      Functions::OppositeFace(F(bad));
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("face"), std::string::npos);
    }
  }
  // The cube's overload is untouched.
  EXPECT_EQ(Functions::OppositeFace(4), 1);
}

// ---- rotations and normalisation ----

TEST(MegaminxRotationTest, SpinsTurnTheWholePuzzle) {
  for (Face axis : {Face::U, Face::L}) {
    for (int d = -2; d <= 4; ++d) {
      Image image = MegaminxPuzzle::SolvedImage();
      MegaminxPuzzle::SpinMinx(image, axis, d);
      for (const auto& face : image) {
        EXPECT_TRUE(std::all_of(face.begin(), face.end(), [&](int c) { return c == face[0]; }))
            << static_cast<int>(axis) << " " << d;
      }
    }
  }
  const std::set<Image> rotations = Rotations(MegaminxPuzzle::SolvedImage());
  EXPECT_EQ(rotations.size(), 60u);
  for (const Image& image : rotations)
    EXPECT_EQ(MegaminxPuzzle::Normalize(image), MegaminxPuzzle::SolvedImage());
}

TEST(MegaminxRotationTest, RotationsOfAScrambleNormaliseToOneImage) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const std::set<Image> rotations = Rotations(Scrambled(seed));
    ASSERT_EQ(rotations.size(), 60u);
    const Image normal = MegaminxPuzzle::Normalize(*rotations.begin());
    EXPECT_TRUE(MegaminxPuzzle::IsNormalized(normal));
    EXPECT_TRUE(rotations.count(normal));
    for (const Image& image : rotations) EXPECT_EQ(MegaminxPuzzle::Normalize(image), normal);
  }
}

TEST(MegaminxRotationTest, ImpossibleImagesFailNormalising) {
  Image noUCentre = MegaminxPuzzle::SolvedImage();
  noUCentre[0][MegaminxPuzzle::CenterIndex] = 5;
  EXPECT_THROW(MegaminxPuzzle::Normalize(noUCentre), AssertionFailure);
  // U on top but no F centre beside it: no U spin helps.
  Image noFCentre = MegaminxPuzzle::SolvedImage();
  noFCentre[4][MegaminxPuzzle::CenterIndex] = 6;
  EXPECT_THROW(MegaminxPuzzle::Normalize(noFCentre), AssertionFailure);
}

TEST(MegaminxRotationTest, BigTurnsAreOppositeFaceTurnsUpToRotation) {
  const MegaminxPuzzle puzzle;
  const PuzzleStatePtr scrambled =
      std::make_shared<const MegaminxPuzzle::MegaminxState>(Scrambled(4), puzzle);
  const std::vector<std::pair<std::string, std::string>> same{
      {"R+", "L"}, {"R++", "L2"}, {"R--", "L2'"}, {"R-", "L'"},
      {"D+", "U"}, {"D++", "U2"}, {"D--", "U2'"}, {"D-", "U'"}};
  for (const auto& [big, face] : same) {
    EXPECT_TRUE(scrambled->Apply(big)->EqualsNormalized(*scrambled->Apply(face))) << big;
    EXPECT_FALSE(scrambled->Apply(big)->Equals(*scrambled->Apply(face))) << big;
  }
  for (const PuzzleStatePtr& state : {puzzle.GetSolvedState(), scrambled}) {
    std::vector<std::string> names;
    for (const auto& [successor, name] : state->GetCanonicalMovesByState()) names.push_back(name);
    const std::vector<std::string> all = state->GetSuccessorsByName().Keys();
    EXPECT_EQ(names, std::vector<std::string>(all.begin(), all.begin() + 48));
  }
}

TEST(MegaminxStateTest, NormalisedStatesAnswerWithThemselves) {
  const MegaminxPuzzle puzzle;
  PuzzleStatePtr solved = puzzle.GetSolvedState();
  EXPECT_EQ(solved->GetNormalized().get(), solved.get());
  EXPECT_TRUE(solved->IsNormalized());
  const std::weak_ptr<const PuzzleState> watch = solved;
  solved.reset();
  EXPECT_TRUE(watch.expired());

  Image spun = Scrambled(5);
  MegaminxPuzzle::SpinMinx(spun, Face::L, 2);
  PuzzleStatePtr rotated = std::make_shared<const MegaminxPuzzle::MegaminxState>(spun, puzzle);
  ASSERT_FALSE(rotated->IsNormalized());
  const PuzzleStatePtr normal = rotated->GetNormalized();
  EXPECT_EQ(rotated->GetNormalized().get(), normal.get());  // cached
  EXPECT_EQ(normal->GetNormalized().get(), normal.get());
  EXPECT_EQ(AsMinx(normal).GetImage(), MegaminxPuzzle::Normalize(spun));
  EXPECT_TRUE(rotated->EqualsNormalized(*normal));
  EXPECT_FALSE(rotated->IsSolved());
}

TEST(MegaminxStateTest, EqualityAndHash) {
  const MegaminxPuzzle puzzle;
  const PuzzleStatePtr a = puzzle.GetSolvedState()->Apply("F");
  const PuzzleStatePtr b = puzzle.GetSolvedState()->Apply("F");
  EXPECT_TRUE(a->Equals(*b));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  EXPECT_NE(a->GetHashCode(), puzzle.GetSolvedState()->GetHashCode());
  // The deep hash of the solved image: 12 rows of 11 equal colours.
  std::uint32_t expected = 1;
  for (std::uint32_t f = 0; f < 12; ++f) {
    std::uint32_t row = 1;
    for (int i = 0; i < 11; ++i) row = row * 31u + f;
    expected = expected * 31u + row;
  }
  EXPECT_EQ(puzzle.GetSolvedState()->GetHashCode(), expected);
}

TEST(MegaminxStateTest, FrameworkSearchSolvesShortPositions) {
  const MegaminxPuzzle puzzle;
  const PuzzleStatePtr twoTurns = puzzle.GetSolvedState()->ApplyAlgorithm("U R2'");
  const std::optional<std::string> solution = twoTurns->SolveIn(2);
  ASSERT_TRUE(solution.has_value());
  EXPECT_EQ(AlgorithmBuilder::SplitAlgorithm(*solution).size(), 2u) << *solution;
  EXPECT_TRUE(twoTurns->ApplyAlgorithm(*solution)->IsSolved()) << *solution;
  EXPECT_EQ(twoTurns->SolveIn(1), std::nullopt);
  // A big turn only rotates a face turn: one move still solves it.
  const PuzzleStatePtr big = puzzle.GetSolvedState()->Apply("D++");
  ASSERT_TRUE(big->SolveIn(1).has_value());
  EXPECT_TRUE(big->ApplyAlgorithm(*big->SolveIn(1))->IsSolved());
  EXPECT_EQ(puzzle.GetSolvedState()->SolveIn(-1), "");
}

// ---- scrambles ----

std::string SevenLines(const std::string& line) {
  std::string text = line;
  for (int i = 1; i < 7; ++i) text += "\n" + line;
  return text;
}

TEST(MegaminxScrambleTest, ScriptedDrawsGiveTheirLines) {
  const MegaminxPuzzle puzzle;
  ScriptedRandom zeros({});
  const PuzzleStateAndGenerator plus = puzzle.GenerateRandomMoves(zeros);
  EXPECT_EQ(plus.Generator, SevenLines("R++ D++ R++ D++ R++ D++ R++ D++ R++ D++ U"));
  EXPECT_EQ(zeros.bounds, std::vector<std::uint32_t>(70, 2));
  EXPECT_TRUE(plus.State->Equals(*puzzle.GetSolvedState()->ApplyAlgorithm(plus.Generator)));

  ScriptedRandom ones({}, 1);
  EXPECT_EQ(puzzle.GenerateRandomMoves(ones).Generator,
            SevenLines("R-- D-- R-- D-- R-- D-- R-- D-- R-- D-- U'"));
  EXPECT_EQ(ones.bounds.size(), 70u);

  // Only the tenth draw of a line decides its U.
  ScriptedRandom mixed({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  const std::string text = puzzle.GenerateRandomMoves(mixed).Generator;
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1)),
            "R-- D++ R++ D++ R++ D++ R++ D++ R++ D++ U\n"
            "R++ D++ R++ D++ R++ D++ R++ D++ R++ D-- U'");
  EXPECT_EQ(AlgorithmBuilder::SplitAlgorithm(text).size(), 77u);
}

TEST(MegaminxScrambleTest, WcaScrambleIsTheRandomMoves) {
  const MegaminxPuzzle puzzle;
  EXPECT_EQ(puzzle.GetLongName(), "Megaminx");
  EXPECT_EQ(puzzle.GetShortName(), "minx");
  EXPECT_EQ(puzzle.GetRandomMoveCount(), 77);
  EXPECT_EQ(puzzle.WcaMinScrambleDistance(), 0);
  for (std::uint64_t seed : {7u, 8u}) {
    base::RandomSource random(seed);
    base::RandomSource clone(seed);
    const std::string scramble = puzzle.GenerateWcaScramble(random);
    EXPECT_EQ(scramble, puzzle.GenerateRandomMoves(clone).Generator);
    EXPECT_EQ(random.Next(1u << 30), clone.Next(1u << 30));  // same number of draws
    EXPECT_FALSE(puzzle.GetSolvedState()->ApplyAlgorithm(scramble)->IsSolved());
  }
}

}  // namespace
}  // namespace Skarn::Puzzles
