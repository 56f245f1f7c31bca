#pragma once
// An NxNxN cube (N = 2..11) as a sticker image, with the layer moves, move
// names, whole-cube normalisation and successor maps the framework uses.
//
// Image layout: six faces in Face order, each size x size, row by row, in
// the reading frame of a facelet string (U seen from above with B at the
// top, D from below with F at the top, the sides from outside with U at the
// top). A sticker's colour is the Face number whose centre has it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scramble/puzzles/puzzle.h"
#include "scramble/solvers/two_by_two_solver.h"

namespace Skarn::Puzzles {

class CubePuzzle : public Puzzle {
 public:
  enum class Face { R = 0, U = 1, F = 2, L = 3, D = 4, B = 5 };
  static constexpr int kFaceCount = 6;
  static constexpr int kMaxSize = 11;

  static Face OppositeFace(Face face) {
    return static_cast<Face>((static_cast<int>(face) + 3) % 6);
  }
  // A face outside R..B (a colour outside 0..5) is an assertion failure.
  static char FaceLetter(Face face);

  class Image {
   public:
    explicit Image(int size);  // solved; sizes 2..11
    int Size() const { return size_; }
    std::int8_t At(Face face, int row, int col) const { return stickers_[Index(face, row, col)]; }
    std::int8_t& At(Face face, int row, int col) { return stickers_[Index(face, row, col)]; }
    const std::vector<std::int8_t>& Stickers() const { return stickers_; }
    bool operator==(const Image&) const = default;

   private:
    std::size_t Index(Face face, int row, int col) const {
      return (static_cast<std::size_t>(face) * size_ + row) * size_ + col;
    }
    int size_;
    std::vector<std::int8_t> stickers_;
  };

  struct Sticker {
    Face face;
    int row;
    int col;
  };

  // A layer move: direction 1 a clockwise quarter turn seen from the face, 2
  // a half turn, 3 counter-clockwise; inner slice k also turns the k layers
  // behind the face.
  class CubeMove {
   public:
    CubeMove(Face face, int direction, const CubePuzzle& puzzle);
    CubeMove(Face face, int direction, int innerSlice, const CubePuzzle& puzzle);
    CubeMove(Face face, int direction, int innerSlice, int outerSlice, const CubePuzzle& puzzle);

    // nullopt for whole-cube turns of L, D and B, which have no name.
    std::optional<std::string> ToString() const;

    Face GetFace() const { return face_; }
    int Direction() const { return direction_; }
    int InnerSlice() const { return innerSlice_; }
    int OuterSlice() const { return outerSlice_; }

   private:
    const CubePuzzle* _puzzle;
    Face face_;
    int direction_;
    int innerSlice_;
    int outerSlice_;
  };

  class CubeState : public PuzzleState {
   public:
    // The solved position, which is its own normalised position.
    explicit CubeState(const CubePuzzle& puzzle);
    CubeState(Image image, const CubePuzzle& puzzle);

    // Throws std::bad_cast when `other` is no CubeState.
    bool Equals(const PuzzleState& other) const override;
    std::size_t GetHashCode() const override { return hash_; }
    CanonicalMoveMap GetCanonicalMovesByState() const override;
    PuzzleStatePtr GetNormalized() const override;
    bool IsNormalized() const override;
    SuccessorMap GetSuccessorsByName() const override;
    SuccessorMap GetScrambleSuccessors() const override;
    SuccessorMap GetSuccessorsWithinSlice(int maxSlice, bool includeRedundant) const;

    // The 54-letter facelet string; a 3x3x3 only.
    std::string ToFaceCube() const;
    Solvers::TwoByTwoState ToTwoByTwoState() const;
    const Image& GetImage() const { return _image; }
    const CubePuzzle& GetCubePuzzle() const { return *_puzzle; }

   private:
    struct OwnNormalized {};

   public:
    // A state of a normalised image; only this class can name the tag.
    CubeState(Image image, const CubePuzzle& puzzle, OwnNormalized);

   private:
    Image _image;
    const CubePuzzle* _puzzle;
    std::size_t hash_;
    bool ownNormalized_ = false;  // the image is already normalised
    mutable std::shared_ptr<const CubeState> _normalizedState;
  };

  using CubeStatePtr = std::shared_ptr<const CubeState>;

  // Sizes 2..11; anything else is an assertion failure "Invalid cube size".
  explicit CubePuzzle(int size);

  int Size() const { return size_; }
  std::string GetLongName() const override;
  std::string GetShortName() const override;
  PuzzleStatePtr GetSolvedState() const override;
  int GetRandomMoveCount() const override;

  static void Swap(Image& image, const Sticker& s1, const Sticker& s2, const Sticker& s3,
                   const Sticker& s4, int direction);
  // Turns layer `slice` (0 = the face itself) of `face`.
  static void Slice(Face face, int slice, int direction, Image& image);
  static Image CloneImage(const Image& image) { return image; }
  static void SpinCube(Image& image, Face face, int direction);
  // The DBL corner in place with its D colour on D.
  static bool IsNormalized(const Image& image);
  static Image Normalize(const Image& image);
  // The eight corners' colours, U or D sticker first, then clockwise, in
  // the order URF UFL UBR ULB DFR DLF DRB DBL.
  static std::array<std::array<int, 3>, 8> GetStickersByPiece(const Image& image);
  // Where those stickers sit on a cube of side `size`.
  static std::array<std::array<Sticker, 3>, 8> GetCornerStickerPlaces(int size);

  // A 2x2x2 image of 24 colours, four per face in Face order, row by row.
  // A colour outside 0..5 is an assertion failure.
  CubeStatePtr NewCubeState(std::span<const int, 24> list) const;
  // The 2x2x2 solver state of a 2x2x2 image relative to its DBL corner, or
  // nullopt when a corner has no colour of that corner's U-D axis.
  static std::optional<Solvers::TwoByTwoState> NewToTwoByTwoState(const Image& image);
  // The 24 whole-cube orientations as move lists.
  std::vector<std::vector<CubeMove>> GetRandomOrientationMoves(int thickness) const;

 private:
  int size_;
};

}  // namespace Skarn::Puzzles
