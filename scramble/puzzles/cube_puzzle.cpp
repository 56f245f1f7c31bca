#include "scramble/puzzles/cube_puzzle.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "scramble/utils/array_extension.h"
#include "scramble/utils/assertion.h"

namespace Skarn::Puzzles {

using Utils::Assertion;
using Face = CubePuzzle::Face;
using Image = CubePuzzle::Image;

namespace {

// Indexed by direction 1..3. Slot 0 is a null pointer that must not reach a string append, so
// ToString asserts the range first.
constexpr std::array<const char*, 4> kDirToStr{nullptr, "", "2", "'"};
// Indexed by cube size: 3 gives 25 and 4 gives 40. Slots 0 and 1 only keep the index aligned, and
// a larger kMaxSize would need more entries here.
constexpr std::array<int, 12> kDefaultLengths{0, 0, 25, 25, 40, 60, 80, 100, 120, 140, 160, 180};
// Also the numeric order of Face. It fixes the order in which successor maps are filled.
constexpr std::array<Face, 6> kFaces{Face::R, Face::U, Face::F, Face::L, Face::D, Face::B};

// Whole-cube turn names of R, U and F; L, D and B have none.
const char* FaceRotationName(Face face) {
  switch (face) {
    case Face::R:
      return "x";
    case Face::U:
      return "y";
    case Face::F:
      return "z";
    default:
      return nullptr;
  }
}

bool IsLdbFace(Face face) { return face == Face::L || face == Face::D || face == Face::B; }

// The four stickers that step j of a layer turn about axis L, D or B
// cycles, for layer s of an image with last index n.
std::array<CubePuzzle::Sticker, 4> RingStickers(Face axis, int s, int j, int n) {
  // Each ring is listed so that a clockwise turn, seen from the axis face, gives every sticker the
  // colour of the next one. For L, the U sticker takes its colour from B, B from D, D from F and F
  // from U. B is viewed from behind, hence its reversed row and column in the L ring.
  switch (axis) {
    case Face::L:
      return {{{Face::U, j, s}, {Face::B, n - j, n - s}, {Face::D, j, s}, {Face::F, j, s}}};
    case Face::D:
      return {{{Face::L, n - s, j}, {Face::B, n - s, j}, {Face::R, n - s, j}, {Face::F, n - s, j}}};
    default:
      return {{{Face::U, s, j}, {Face::R, j, n - s}, {Face::D, n - s, n - j}, {Face::L, n - j, s}}};
  }
}

// Swap direction 1 turns a face's own stickers counter-clockwise.
void TurnFaceStickers(Image& image, Face face, int direction) {
  const int length = image.Size();
  const int n = length - 1;
  for (int i = 0; i < (length + 1) / 2; ++i) {
    for (int j = 0; j < length / 2; ++j) {
      CubePuzzle::Swap(image, {face, i, j}, {face, j, n - i}, {face, n - i, n - j},
                       {face, n - j, i}, direction);
    }
  }
}

std::size_t HashImage(const Image& image) {
  std::uint32_t hash = 1;
  for (std::int8_t colour : image.Stickers())
    hash = hash * 31u + static_cast<std::uint32_t>(colour);
  return hash;
}

bool IsColour(int colour) { return colour >= 0 && colour < CubePuzzle::kFaceCount; }

int CheckedSize(int size) {
  // Called from initialiser lists, so a bad size fails before it is used to allocate or index
  // anything.
  Assertion::Assert(size >= 2 && size <= CubePuzzle::kMaxSize, "Invalid cube size");
  return size;
}

}  // namespace

// ---- Image ----

Image::Image(int size)
    : size_(CheckedSize(size)), stickers_(static_cast<std::size_t>(kFaceCount) * size * size) {
  for (std::size_t i = 0; i < stickers_.size(); ++i) {
    // Dividing by the stickers per face yields the face number: on a 3x3x3, index 13 gives 13 / 9
    // = 1, which is U.
    stickers_[i] = static_cast<std::int8_t>(i / (static_cast<std::size_t>(size) * size));
  }
}

char CubePuzzle::FaceLetter(Face face) {
  Assertion::Assert(IsColour(static_cast<int>(face)), "Sticker colour outside 0..5");
  return "RUFLDB"[static_cast<int>(face)];
}

// ---- CubeMove ----

CubePuzzle::CubeMove::CubeMove(Face face, int direction, const CubePuzzle& puzzle)
    : CubeMove(face, direction, 0, 0, puzzle) {}

CubePuzzle::CubeMove::CubeMove(Face face, int direction, int innerSlice, const CubePuzzle& puzzle)
    : CubeMove(face, direction, innerSlice, 0, puzzle) {}

CubePuzzle::CubeMove::CubeMove(Face face, int direction, int innerSlice, int outerSlice,
                               const CubePuzzle& puzzle)
    : _puzzle(&puzzle),
      face_(face),
      direction_(direction),
      innerSlice_(innerSlice),
      outerSlice_(outerSlice) {
  Assertion::Assert(outerSlice == 0, "Outer slices are not supported");
}

std::optional<std::string> CubePuzzle::CubeMove::ToString() const {
  Assertion::Assert(direction_ >= 1 && direction_ <= 3, "Invalid move direction");
  std::string name;
  // The order of these tests matters on a 2x2x2, where inner slice 1 is also the last layer: the
  // move is named Rw there, not x.
  if (innerSlice_ == 0) {
    name.push_back(FaceLetter(face_));
  } else if (innerSlice_ == 1) {
    name.append({FaceLetter(face_), 'w'});
  } else if (innerSlice_ == _puzzle->Size() - 1) {
    const char* rotation = FaceRotationName(face_);
    if (rotation == nullptr) return std::nullopt;
    name.append(rotation);
  } else {
    // The number counts the layers turned, one more than the inner slice, so inner slice 2 on a
    // 4x4x4 gives 3Rw.
    name.append(std::to_string(innerSlice_ + 1)).append({FaceLetter(face_), 'w'});
  }
  name.append(kDirToStr[direction_]);
  return name;
}

// ---- CubeState ----

CubePuzzle::CubeState::CubeState(const CubePuzzle& puzzle)
    : CubeState(Image(puzzle.Size()), puzzle, OwnNormalized{}) {}

// The hash must read the member _image, because the parameter has been moved from by then. That
// relies on _image being declared before hash_.
CubePuzzle::CubeState::CubeState(Image image, const CubePuzzle& puzzle)
    : PuzzleState(puzzle), _image(std::move(image)), _puzzle(&puzzle), hash_(HashImage(_image)) {}

CubePuzzle::CubeState::CubeState(Image image, const CubePuzzle& puzzle, OwnNormalized)
    : CubeState(std::move(image), puzzle) {
  // The caller vouches that the image is normalised. With a wrong tag, GetNormalized would answer
  // with an unnormalised state.
  ownNormalized_ = true;
}

bool CubePuzzle::CubeState::Equals(const PuzzleState& other) const {
  // Compares raw images, so a cube and the same cube turned as a whole are different here.
  return _image == dynamic_cast<const CubeState&>(other)._image;
}

PuzzleStatePtr CubePuzzle::CubeState::GetNormalized() const {
  // A normalised image's state answers with itself rather than caching a
  // pointer to itself.
  if (ownNormalized_) return shared_from_this();
  if (!_normalizedState) {
    _normalizedState =
        std::make_shared<const CubeState>(Normalize(_image), *_puzzle, OwnNormalized{});
  }
  return _normalizedState;
}

bool CubePuzzle::CubeState::IsNormalized() const { return CubePuzzle::IsNormalized(_image); }

SuccessorMap CubePuzzle::CubeState::GetSuccessorsByName() const {
  // The limit size - 1 reaches the far layer and so brings in the whole-cube turns.
  return GetSuccessorsWithinSlice(_puzzle->Size() - 1, true);
}

SuccessorMap CubePuzzle::CubeState::GetScrambleSuccessors() const {
  // Half the cube is enough, since turning more layers equals turning the rest from the other
  // side, up to a whole-cube turn. Sizes 2 and 3 give limit 0, sizes 4 and 5 give 1.
  return GetSuccessorsWithinSlice(_puzzle->Size() / 2 - 1, false);
}

CanonicalMoveMap CubePuzzle::CubeState::GetCanonicalMovesByState() const {
  return Utils::ArrayExtension::ReverseHashMap<PuzzleStateHash, PuzzleStateEqual>(
      GetScrambleSuccessors());
}

SuccessorMap CubePuzzle::CubeState::GetSuccessorsWithinSlice(int maxSlice,
                                                             bool includeRedundant) const {
  const int size = _puzzle->Size();
  SuccessorMap successors;
  for (int innerSlice = 0; innerSlice <= maxSlice; ++innerSlice) {
    for (Face face : kFaces) {
      // On even cubes the middle-reaching L, D and B moves repeat R, U and
      // F moves up to a whole-cube turn.
      if (size % 2 == 0 && !includeRedundant && innerSlice + 1 == size / 2 && IsLdbFace(face))
        continue;
      for (int direction = 1; direction <= 3; ++direction) {
        std::optional<std::string> name =
            CubeMove(face, direction, innerSlice, *_puzzle).ToString();
        if (!name) continue;
        Image image = _image;
        for (int slice = 0; slice <= innerSlice; ++slice) Slice(face, slice, direction, image);
        successors.Set(*name, std::make_shared<const CubeState>(std::move(image), *_puzzle));
      }
    }
  }
  return successors;
}

std::string CubePuzzle::CubeState::ToFaceCube() const {
  Assertion::Assert(_image.Size() == 3, "Facelet strings describe a 3x3x3 only");
  std::string facelets;
  facelets.reserve(54);
  for (Face face : {Face::U, Face::R, Face::F, Face::D, Face::L, Face::B}) {
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col)
        facelets += FaceLetter(static_cast<Face>(_image.At(face, row, col)));
    }
  }
  return facelets;
}

Solvers::TwoByTwoState CubePuzzle::CubeState::ToTwoByTwoState() const {
  std::optional<Solvers::TwoByTwoState> state = NewToTwoByTwoState(_image);
  Assertion::Assert(state.has_value(), "A corner has no colour of the reference axis");
  return *state;
}

// ---- CubePuzzle ----

CubePuzzle::CubePuzzle(int size) : size_(CheckedSize(size)) {}

std::string CubePuzzle::GetLongName() const {
  const std::string n = std::to_string(size_);
  return n + "x" + n + "x" + n;
}

std::string CubePuzzle::GetShortName() const {
  const std::string n = std::to_string(size_);
  return n + n + n;
}

PuzzleStatePtr CubePuzzle::GetSolvedState() const {
  return std::make_shared<const CubeState>(*this);
}

int CubePuzzle::GetRandomMoveCount() const { return kDefaultLengths[size_]; }

void CubePuzzle::Swap(Image& image, const Sticker& s1, const Sticker& s2, const Sticker& s3,
                      const Sticker& s4, int direction) {
  std::int8_t& a = image.At(s1.face, s1.row, s1.col);
  std::int8_t& b = image.At(s2.face, s2.row, s2.col);
  std::int8_t& c = image.At(s3.face, s3.row, s3.col);
  std::int8_t& d = image.At(s4.face, s4.row, s4.col);
  const std::int8_t first = a;
  switch (direction) {
    case 1:
      a = b, b = c, c = d, d = first;
      break;
    case 2:
      std::swap(a, c);
      std::swap(b, d);
      break;
    case 3:
      a = d, d = c, c = b, b = first;
      break;
    default:
      Assertion::Assert(false, "Invalid swap direction");
  }
}

// Turns about R, U and F become turns about the opposite face, with the layer counted from the
// other end and the direction reversed. For R, slice 0, direction 1 on a 3x3x3, axis is L, s is 2
// and d is 3, so the right column of U takes its colours from F.
void CubePuzzle::Slice(Face face, int slice, int direction, Image& image) {
  const int length = image.Size();
  const int n = length - 1;
  Assertion::Assert(slice >= 0 && slice < length, "Slice outside the cube");
  Assertion::Assert(IsColour(static_cast<int>(face)), "No such face");
  // The ring always turns about the L, D or B axis.
  const bool ldb = IsLdbFace(face);
  const Face axis = ldb ? face : OppositeFace(face);
  const int s = ldb ? slice : n - slice;
  const int d = ldb ? direction : 4 - direction;
  for (int j = 0; j <= n; ++j) {
    const auto ring = RingStickers(axis, s, j, n);
    Swap(image, ring[0], ring[1], ring[2], ring[3], d);
  }
  // TurnFaceStickers counts counter-clockwise, hence 4 - direction for the face itself. The far
  // face sees the same turn mirrored and takes direction unchanged. Inner layers have no face
  // stickers to turn.
  if (slice == 0) TurnFaceStickers(image, face, 4 - direction);
  if (slice == n) TurnFaceStickers(image, OppositeFace(face), direction);
}

void CubePuzzle::SpinCube(Image& image, Face face, int direction) {
  for (int slice = 0; slice < image.Size(); ++slice) Slice(face, slice, direction, image);
}

bool CubePuzzle::IsNormalized(const Image& image) {
  const int n = image.Size() - 1;
  // These are the three stickers of one corner. Fixing them fixes the orientation of the whole
  // cube, at any size and without looking at centres.
  return image.At(Face::B, n, n) == static_cast<int>(Face::B) &&
         image.At(Face::L, n, 0) == static_cast<int>(Face::L) &&
         image.At(Face::D, n, 0) == static_cast<int>(Face::D);
}

Image CubePuzzle::Normalize(const Image& image) {
  static constexpr std::array<Face, 8> kSpinWhenSecondIsD{Face::F, Face::L, Face::R, Face::B,
                                                          Face::L, Face::B, Face::F, Face::R};
  static constexpr std::array<Face, 8> kSpinOtherwise{Face::L, Face::B, Face::F, Face::R,
                                                      Face::F, Face::L, Face::R, Face::B};
  const int d = static_cast<int>(Face::D);
  Image copy = image;
  for (int spins = 0; !IsNormalized(copy); ++spins) {
    // Two spins suffice: the first leaves the D colour facing down, and a spin about U then brings
    // the corner home if it is not there yet.
    Assertion::Assert(spins < 2, "Normalising needs a third spin");
    const auto pieces = GetStickersByPiece(copy);
    const auto isLdb = [](std::array<int, 3> colours) {
      std::sort(colours.begin(), colours.end());
      return colours == std::array<int, 3>{3, 4, 5};
    };
    const auto found = std::find_if(pieces.begin(), pieces.end(), isLdb);
    Assertion::Assert(found != pieces.end(), "No corner with the colours L, D and B");
    const int j = static_cast<int>(found - pieces.begin());
    const std::array<int, 3>& t = *found;
    if (t[0] == d) {
      // Here the D colour already faces down in the home place, yet the image is not normalised,
      // so L and B must be exchanged. No spin can mend that.
      Assertion::Assert(j != 7, "A mirrored DBL corner");
      if (j <= 3) {
        // F2 carries a top corner to the bottom with its D colour down. From URF it lands at DLF,
        // index 5, and the next round spins U once clockwise.
        SpinCube(copy, Face::F, 2);
      } else {
        SpinCube(copy, Face::U, j == 4 ? 2 : j == 5 ? 1 : 3);
      }
    } else if (t[1] == d) {
      // The tables name the face whose clockwise spin brings the D colour down. At URF the second
      // sticker lies on R, and a spin about F carries R to D.
      SpinCube(copy, kSpinWhenSecondIsD[j], 1);
    } else {
      SpinCube(copy, kSpinOtherwise[j], 1);
    }
  }
  return copy;
}

// The row number is the corner index used by the tables in Normalize, and row 7 is the reference
// corner of NewToTwoByTwoState, so the rows cannot be reordered alone.
std::array<std::array<CubePuzzle::Sticker, 3>, 8> CubePuzzle::GetCornerStickerPlaces(int size) {
  const int n = size - 1;
  return {{
      {{{Face::U, n, n}, {Face::R, 0, 0}, {Face::F, 0, n}}},
      {{{Face::U, n, 0}, {Face::F, 0, 0}, {Face::L, 0, n}}},
      {{{Face::U, 0, n}, {Face::B, 0, 0}, {Face::R, 0, n}}},
      {{{Face::U, 0, 0}, {Face::L, 0, 0}, {Face::B, 0, n}}},
      {{{Face::D, 0, n}, {Face::F, n, n}, {Face::R, n, 0}}},
      {{{Face::D, 0, 0}, {Face::L, n, n}, {Face::F, n, 0}}},
      {{{Face::D, n, n}, {Face::R, n, n}, {Face::B, n, 0}}},
      {{{Face::D, n, 0}, {Face::B, n, n}, {Face::L, n, 0}}},
  }};
}

std::array<std::array<int, 3>, 8> CubePuzzle::GetStickersByPiece(const Image& image) {
  std::array<std::array<int, 3>, 8> colours{};
  const auto places = GetCornerStickerPlaces(image.Size());
  for (std::size_t piece = 0; piece < places.size(); ++piece) {
    for (std::size_t k = 0; k < 3; ++k) {
      const Sticker& sticker = places[piece][k];
      colours[piece][k] = image.At(sticker.face, sticker.row, sticker.col);
    }
  }
  return colours;
}

CubePuzzle::CubeStatePtr CubePuzzle::NewCubeState(std::span<const int, 24> list) const {
  Image image(2);
  for (Face face : kFaces) {
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) {
        const int colour = list[4 * static_cast<int>(face) + 2 * row + col];
        // Checked before the narrowing cast, which could turn a value such as 256 into a valid
        // colour.
        Assertion::Assert(IsColour(colour), "Sticker colour outside 0..5");
        image.At(face, row, col) = static_cast<std::int8_t>(colour);
      }
    }
  }
  return std::make_shared<const CubeState>(std::move(image), *this);
}

std::optional<Solvers::TwoByTwoState> CubePuzzle::NewToTwoByTwoState(const Image& image) {
  const auto pieces = GetStickersByPiece(image);
  for (const std::array<int, 3>& piece : pieces) {
    Assertion::Assert(std::all_of(piece.begin(), piece.end(), IsColour),
                      "Sticker colour outside 0..5");
  }
  const auto [c0, c1, c2] = pieces[7];
  const int axis = c0;  // clang 14 cannot capture a structured binding
  const auto opposite = [](int colour) { return (colour + 3) % kFaceCount; };
  const int o0 = opposite(c0);
  // Written in this order, so that repeated colours overwrite predictably.
  std::array<int, kFaceCount> weights{};
  weights[o0] = 0;
  weights[opposite(c1)] = 0;
  weights[opposite(c2)] = 0;
  weights[c2] = 1;
  weights[c1] = 2;
  weights[c0] = 4;

  std::array<int, 7> codes{};
  for (int i = 0; i < 7; ++i) {
    const std::array<int, 3>& piece = pieces[i];
    const auto axisSticker = std::find_if(piece.begin(), piece.end(), [axis, o0](int colour) {
      return colour == axis || colour == o0;
    });
    if (axisSticker == piece.end()) return std::nullopt;
    const int twist = static_cast<int>(axisSticker - piece.begin());
    codes[i] = weights[piece[0]] + weights[piece[1]] + weights[piece[2]] + 8 * twist;
  }
  Solvers::TwoByTwoState state;
  state.Permutation = Solvers::TwoByTwoSolver::PackPerm(codes);
  state.Orientation = Solvers::TwoByTwoSolver::PackOrient(codes);
  return state;
}

std::vector<std::vector<CubePuzzle::CubeMove>> CubePuzzle::GetRandomOrientationMoves(
    int thickness) const {
  struct Turn {
    Face face;
    int direction;  // 0: no turn
  };
  static constexpr std::array<Turn, 6> kOuter{
      {{Face::R, 0}, {Face::R, 1}, {Face::R, 2}, {Face::R, 3}, {Face::F, 1}, {Face::F, 3}}};
  static constexpr std::array<Turn, 4> kInner{
      {{Face::U, 0}, {Face::U, 1}, {Face::U, 2}, {Face::U, 3}}};
  std::vector<std::vector<CubeMove>> orientations;
  for (const Turn& outer : kOuter) {
    for (const Turn& inner : kInner) {
      std::vector<CubeMove> moves;
      for (const Turn& turn : {outer, inner}) {
        if (turn.direction != 0) moves.emplace_back(turn.face, turn.direction, thickness, *this);
      }
      orientations.push_back(std::move(moves));
    }
  }
  return orientations;
}

}  // namespace Skarn::Puzzles
