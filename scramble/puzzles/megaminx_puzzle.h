#pragma once
// The Megaminx as a sticker image on the scramble framework, with
// random-move scrambles of alternating R and D big turns.
//
// Image: image[f][0..9] are the ten stickers around face f (corners at even,
// edges at odd indexes, in a fixed cyclic order), image[f][10] its centre. A
// colour is the number of the face whose centre has it.
//
// Move names: for each face in Face order, face name + "", "2", "2'", "'"
// (1..4 fifths); then the big turns "R" (about Dbr) and "D" with "+", "++",
// "--", "-" (1..4 fifths).

#include <array>
#include <cstddef>
#include <memory>

#include "scramble/puzzles/puzzle.h"
#include "scramble/utils/megaminx_face.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Puzzles {

class MegaminxPuzzle : public Puzzle {
 public:
  using Face = MegaminxFace;
  static constexpr int CenterIndex = 10;
  using Image = std::array<std::array<int, CenterIndex + 1>, kMegaminxFaceCount>;

  class MegaminxState : public PuzzleState {
   public:
    // The solved position, which is its own normalised position.
    explicit MegaminxState(const MegaminxPuzzle& puzzle);
    MegaminxState(const Image& image, const MegaminxPuzzle& puzzle);

    // Throws std::bad_cast when `other` is no MegaminxState.
    bool Equals(const PuzzleState& other) const override;
    std::size_t GetHashCode() const override;
    PuzzleStatePtr GetNormalized() const override;
    bool IsNormalized() const override;
    SuccessorMap GetSuccessorsByName() const override;
    SuccessorMap GetScrambleSuccessors() const override;

    const Image& GetImage() const { return _image; }

   private:
    const MegaminxPuzzle* _puzzle;
    Image _image;
    std::size_t hash_;
    // Only for an image that is not normalised itself: a normalised state
    // answers with itself and so never holds a pointer to itself.
    mutable std::shared_ptr<const MegaminxState> _normalizedState;
  };

  MegaminxPuzzle() = default;

  std::string GetLongName() const override { return "Megaminx"; }
  std::string GetShortName() const override { return "minx"; }
  int GetRandomMoveCount() const override { return 77; }
  PuzzleStatePtr GetSolvedState() const override;
  // Seven lines of ten R/D big turns and a U turn each, joined by "\n";
  // one draw below 2 per R or D turn.
  PuzzleStateAndGenerator GenerateRandomMoves(Utils::RandomRef random) const override;

  static Image SolvedImage();
  // `direction` fifths (any integer, taken modulo 5) of one face's layer,
  // clockwise seen from the face. A face outside 0..11 is an assertion
  // failure.
  static void Turn(Image& image, Face face, int direction);
  // All but the opposite face's layer, turned about Dbr ("R") or, for any
  // other face, about D.
  static void BigTurn(Image& image, Face face, int direction);
  // A whole-puzzle rotation about `face` when face is U or L.
  static void SpinMinx(Image& image, Face face, int direction);
  // Brings the face that shows the U colour (given as `face`) to the top.
  static void SpinToTop(Image& image, Face face);
  // U centre shows U and F centre shows F.
  static bool IsNormalized(const Image& image);
  // The rotation of `image` with U and F centres in place; an image without
  // a U centre, or with no normalising spin, is an assertion failure.
  static Image Normalize(const Image& image);
};

}  // namespace Skarn::Puzzles
