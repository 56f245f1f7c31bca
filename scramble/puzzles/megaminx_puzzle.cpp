#include "scramble/puzzles/megaminx_puzzle.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"

namespace Skarn::Puzzles {

using Utils::Assertion;
using Utils::Functions;
using Face = MegaminxPuzzle::Face;
using Image = MegaminxPuzzle::Image;

namespace {

constexpr int kStickersAround = 10;

struct Sticker {
  int face;
  int index;
};

// A five-cycle: each sticker takes the colour of the next, the last the old
// colour of the first.
void Swap(Image& image, const std::array<Sticker, 5>& stickers) {
  auto at = [&image](const Sticker& s) -> int& {
    return image[static_cast<std::size_t>(s.face)][static_cast<std::size_t>(s.index)];
  };
  const int first = at(stickers[0]);
  for (std::size_t i = 0; i + 1 < stickers.size(); ++i) at(stickers[i]) = at(stickers[i + 1]);
  at(stickers[4]) = first;
}

void SwapOnFace(Image& image, int f, const std::array<int, 5>& indexes) {
  std::array<Sticker, 5> stickers{};
  for (std::size_t i = 0; i < 5; ++i) stickers[i] = {f, indexes[i]};
  Swap(image, stickers);
}

// One fifth of a face's own stickers: corners and edges separately.
void RotateFace(Image& image, int f) {
  SwapOnFace(image, f, {0, 8, 6, 4, 2});
  SwapOnFace(image, f, {1, 9, 7, 5, 3});
}

void SwapCentres(Image& image, const std::array<int, 5>& faces) {
  std::array<Sticker, 5> centres{};
  for (std::size_t i = 0; i < faces.size(); ++i)
    centres[i] = {faces[i], MegaminxPuzzle::CenterIndex};
  Swap(image, centres);
}

// A face offset from the half's base face and the first of the three
// border stickers that the turn moves on it.
struct SidePlace {
  int offset;
  int start;
};

// The five neighbours' border stickers that a face turn cycles, by face
// mod 6; the lower half uses the same offsets from face 6.
constexpr std::array<std::array<SidePlace, 5>, 6> kSideCycles{{
    {{{1, 6}, {5, 4}, {4, 2}, {3, 0}, {2, 8}}},
    {{{0, 0}, {2, 0}, {9, 6}, {10, 6}, {5, 2}}},
    {{{0, 2}, {3, 2}, {8, 4}, {9, 4}, {1, 4}}},
    {{{0, 4}, {4, 4}, {7, 2}, {8, 2}, {2, 6}}},
    {{{0, 6}, {5, 6}, {11, 0}, {7, 0}, {3, 8}}},
    {{{0, 8}, {1, 8}, {10, 8}, {11, 8}, {4, 0}}},
}};

// The two big turns: the seven middle stickers of the five faces around the
// fixed opposite face (with their centres), the five faces around the
// turning face as a whole (with theirs), and the turning face itself.
struct BigTurnCycles {
  std::array<Face, 5> ring;
  std::array<int, 5> ringStart;
  std::array<Face, 5> whole;
  std::array<int, 5> wholeStart;
  Face turned;
};

constexpr BigTurnCycles kBigTurnR{{Face::U, Face::F, Face::Dl, Face::Dbl, Face::Bl},
                                  {0, 2, 0, 0, 0},
                                  {Face::Br, Face::R, Face::Dr, Face::D, Face::B},
                                  {0, 0, 0, 8, 8},
                                  Face::Dbr};
constexpr BigTurnCycles kBigTurnD{{Face::Bl, Face::Br, Face::R, Face::F, Face::L},
                                  {8, 0, 2, 4, 6},
                                  {Face::Dl, Face::Dbl, Face::B, Face::Dbr, Face::Dr},
                                  {0, 8, 6, 4, 2},
                                  Face::D};

int AsInt(Face face) { return static_cast<int>(face); }

// The three stickers of each of five faces (base + offset) from `start` on:
// the border of a turning face.
void SwapOnSide(Image& image, int base, const std::array<SidePlace, 5>& places) {
  for (int k = 0; k < 3; ++k) {
    std::array<Sticker, 5> stickers{};
    for (std::size_t i = 0; i < 5; ++i) {
      stickers[i] = {(base + places[i].offset) % kMegaminxFaceCount,
                     (places[i].start + k) % kStickersAround};
    }
    Swap(image, stickers);
  }
}

// All ten border stickers of five faces, each face read from its start,
// then their centres.
void SwapWholeFace(Image& image, const std::array<Face, 5>& faces,
                   const std::array<int, 5>& starts) {
  std::array<Sticker, 5> stickers{};
  std::array<int, 5> centres{};
  for (int k = 0; k < kStickersAround; ++k) {
    for (std::size_t i = 0; i < 5; ++i)
      stickers[i] = {AsInt(faces[i]), (starts[i] + k) % kStickersAround};
    Swap(image, stickers);
  }
  for (std::size_t i = 0; i < 5; ++i) centres[i] = AsInt(faces[i]);
  SwapCentres(image, centres);
}

int CheckedFace(Face face) {
  const int f = AsInt(face);
  Assertion::Assert(f >= 0 && f < kMegaminxFaceCount, "Megaminx face outside 0..11");
  return f;
}

void ApplyBigTurn(Image& image, const BigTurnCycles& turn) {
  std::array<Sticker, 5> stickers{};
  std::array<int, 5> ringFaces{};
  for (int s = 1; s <= 7; ++s) {
    for (std::size_t i = 0; i < 5; ++i)
      stickers[i] = {AsInt(turn.ring[i]), (s + turn.ringStart[i]) % kStickersAround};
    Swap(image, stickers);
  }
  for (std::size_t i = 0; i < 5; ++i) ringFaces[i] = AsInt(turn.ring[i]);
  SwapCentres(image, ringFaces);
  SwapWholeFace(image, turn.whole, turn.wholeStart);
  RotateFace(image, AsInt(turn.turned));
}

// Every accepted move: a face turn or a big turn of some fifths.
struct Move {
  std::string name;
  bool big;
  Face face;
  int fifths;
};

const std::vector<Move>& AllMoves() {
  static const std::vector<Move> moves = [] {
    static constexpr std::array<const char*, 4> kFaceSuffix{"", "2", "2'", "'"};
    static constexpr std::array<const char*, 4> kBigSuffix{"+", "++", "--", "-"};
    std::vector<Move> all;
    for (int f = 0; f < kMegaminxFaceCount; ++f) {
      for (int d = 1; d <= 4; ++d) {
        all.push_back({std::string(kMegaminxFaceNames[static_cast<std::size_t>(f)]) +
                           kFaceSuffix[static_cast<std::size_t>(d - 1)],
                       false, static_cast<Face>(f), d});
      }
    }
    for (const auto& [letter, face] : {std::pair{"R", Face::Dbr}, std::pair{"D", Face::D}}) {
      for (int d = 1; d <= 4; ++d)
        all.push_back(
            {std::string(letter) + kBigSuffix[static_cast<std::size_t>(d - 1)], true, face, d});
    }
    return all;
  }();
  return moves;
}

// Indexes into AllMoves of "R++", "R--", "D++", "D--", "U", "U2", "U2'", "U'".
constexpr std::array<std::size_t, 8> kScrambleMoves{49, 50, 53, 54, 0, 1, 2, 3};

std::size_t HashImage(const Image& image) {
  // The deep hash of the 12 x 11 array: h = 31 h + element per level.
  std::uint32_t hash = 1;
  for (const auto& face : image) {
    std::uint32_t row = 1;
    for (int colour : face) row = row * 31u + static_cast<std::uint32_t>(colour);
    hash = hash * 31u + row;
  }
  return hash;
}

}  // namespace

// ---- Image operations ----

Image MegaminxPuzzle::SolvedImage() {
  Image image{};
  for (int f = 0; f < kMegaminxFaceCount; ++f) image[static_cast<std::size_t>(f)].fill(f);
  return image;
}

void MegaminxPuzzle::Turn(Image& image, Face face, int direction) {
  const int f = CheckedFace(face);
  const int base = f < 6 ? 0 : 6;
  const auto& side = kSideCycles[static_cast<std::size_t>(f % 6)];
  for (int t = Functions::Modulo(direction, 5); t > 0; --t) {
    SwapOnSide(image, base, side);
    RotateFace(image, f);
  }
}

void MegaminxPuzzle::BigTurn(Image& image, Face face, int direction) {
  const BigTurnCycles& turn = CheckedFace(face) == AsInt(Face::Dbr) ? kBigTurnR : kBigTurnD;
  for (int t = Functions::Modulo(direction, 5); t > 0; --t) ApplyBigTurn(image, turn);
}

void MegaminxPuzzle::SpinMinx(Image& image, Face face, int direction) {
  Turn(image, face, direction);
  BigTurn(image, Functions::OppositeFace(face), 5 - direction);
}

void MegaminxPuzzle::SpinToTop(Image& image, Face face) {
  struct Spin {
    Face axis;
    int direction;
  };
  struct Step {
    std::array<Spin, 2> spins;
    int count;
    int next;  // the face to go on with, or -1
  };
  constexpr int R = static_cast<int>(Face::R);
  static constexpr std::array<Step, kMegaminxFaceCount> kSteps{{
      {{}, 0, -1},                                        // U
      {{{{Face::L, 1}}}, 1, -1},                          // Bl
      {{{{Face::U, 1}}}, 1, R},                           // Br
      {{{{Face::U, 1}}}, 1, static_cast<int>(Face::F)},   // R
      {{{{Face::L, -1}}}, 1, -1},                         // F
      {{{{Face::U, 1}}}, 1, static_cast<int>(Face::Bl)},  // L
      {{{{Face::L, -2}}}, 1, R},                          // D
      {{{{Face::L, -1}}}, 1, R},                          // Dr
      {{{{Face::U, 1}, {Face::L, -1}}}, 2, R},            // Dbr
      {{{{Face::L, -3}}}, 1, R},                          // B
      {{{{Face::L, 2}}}, 1, -1},                          // Dbl
      {{{{Face::L, -2}}}, 1, -1},                         // Dl
  }};
  for (int f = CheckedFace(face); f >= 0;) {
    const Step& step = kSteps[static_cast<std::size_t>(f)];
    for (int i = 0; i < step.count; ++i)
      SpinMinx(image, step.spins[static_cast<std::size_t>(i)].axis,
               step.spins[static_cast<std::size_t>(i)].direction);
    f = step.next;
  }
}

bool MegaminxPuzzle::IsNormalized(const Image& image) {
  return image[static_cast<std::size_t>(Face::U)][CenterIndex] == AsInt(Face::U) &&
         image[static_cast<std::size_t>(Face::F)][CenterIndex] == AsInt(Face::F);
}

Image MegaminxPuzzle::Normalize(const Image& image) {
  if (IsNormalized(image)) return image;
  Image copy = image;
  int top = -1;
  for (int f = 0; f < kMegaminxFaceCount && top < 0; ++f) {
    if (copy[static_cast<std::size_t>(f)][CenterIndex] == AsInt(Face::U)) top = f;
  }
  Assertion::Assert(top >= 0, "No face shows the U centre");
  SpinToTop(copy, static_cast<Face>(top));
  Assertion::Assert(copy[static_cast<std::size_t>(Face::U)][CenterIndex] == AsInt(Face::U),
                    "The U centre did not come to the top");
  for (int spins = 0; spins < 5 && !IsNormalized(copy); ++spins) SpinMinx(copy, Face::U, 1);
  Assertion::Assert(IsNormalized(copy), "No U spin normalises the image");
  return copy;
}

// ---- MegaminxState ----

MegaminxPuzzle::MegaminxState::MegaminxState(const MegaminxPuzzle& puzzle)
    : MegaminxState(SolvedImage(), puzzle) {}

MegaminxPuzzle::MegaminxState::MegaminxState(const Image& image, const MegaminxPuzzle& puzzle)
    : PuzzleState(puzzle), _puzzle(&puzzle), _image(image), hash_(HashImage(image)) {}

bool MegaminxPuzzle::MegaminxState::Equals(const PuzzleState& other) const {
  return _image == dynamic_cast<const MegaminxState&>(other)._image;
}

std::size_t MegaminxPuzzle::MegaminxState::GetHashCode() const { return hash_; }

PuzzleStatePtr MegaminxPuzzle::MegaminxState::GetNormalized() const {
  if (MegaminxPuzzle::IsNormalized(_image)) return shared_from_this();
  if (!_normalizedState)
    _normalizedState = std::make_shared<const MegaminxState>(Normalize(_image), *_puzzle);
  return _normalizedState;
}

bool MegaminxPuzzle::MegaminxState::IsNormalized() const {
  return MegaminxPuzzle::IsNormalized(_image);
}

namespace {

PuzzleStatePtr Successor(const Image& image, const Move& move, const MegaminxPuzzle& puzzle) {
  Image next = image;
  if (move.big) {
    MegaminxPuzzle::BigTurn(next, move.face, move.fifths);
  } else {
    MegaminxPuzzle::Turn(next, move.face, move.fifths);
  }
  return std::make_shared<const MegaminxPuzzle::MegaminxState>(next, puzzle);
}

}  // namespace

SuccessorMap MegaminxPuzzle::MegaminxState::GetSuccessorsByName() const {
  SuccessorMap successors;
  for (const Move& move : AllMoves()) successors.Set(move.name, Successor(_image, move, *_puzzle));
  return successors;
}

SuccessorMap MegaminxPuzzle::MegaminxState::GetScrambleSuccessors() const {
  SuccessorMap successors;
  for (std::size_t index : kScrambleMoves) {
    const Move& move = AllMoves()[index];
    successors.Set(move.name, Successor(_image, move, *_puzzle));
  }
  return successors;
}

// ---- MegaminxPuzzle ----

PuzzleStatePtr MegaminxPuzzle::GetSolvedState() const {
  return std::make_shared<const MegaminxState>(*this);
}

PuzzleStateAndGenerator MegaminxPuzzle::GenerateRandomMoves(Utils::RandomRef random) const {
  constexpr int kLines = 7;
  constexpr int kTurnsPerLine = 10;
  std::string text;
  for (int line = 0; line < kLines; ++line) {
    if (line > 0) text += '\n';
    bool lastWasMinus = false;
    for (int i = 0; i < kTurnsPerLine; ++i) {
      if (i > 0) text += ' ';
      text += i % 2 == 0 ? 'R' : 'D';
      lastWasMinus = random.Next(2) == 1;
      text += lastWasMinus ? "--" : "++";
    }
    text += lastWasMinus ? " U'" : " U";
  }
  PuzzleStatePtr state;
  try {
    state = GetSolvedState()->ApplyAlgorithm(text);
  } catch (const InvalidScrambleException& e) {
    Assertion::Assert(false, e.what(), std::current_exception());
  }
  return {state, text};
}

}  // namespace Skarn::Puzzles
