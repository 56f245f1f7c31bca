#pragma once
// Builds a move sequence from a starting position. In CanonicalizeMoves mode
// every move is recorded under its canonical name and merged with, or
// cancelled against, the latest earlier move it reaches across commuting
// moves; NoMerging records the moves as given.
//
// Every operation either succeeds or leaves the builder as it was: an
// unknown move name raises InvalidMoveException before anything changes.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scramble/puzzles/puzzle.h"

namespace Skarn::Puzzles {

enum class MergingMode { NoMerging = 0, CanonicalizeMoves = 1 };

class AlgorithmBuilder {
 public:
  AlgorithmBuilder(MergingMode mergingMode, PuzzleStatePtr state);

  void ResetToState(PuzzleStatePtr state);
  void AppendMove(const std::string& move);
  void AppendAlgorithm(std::string_view algorithm);
  void AppendAlgorithms(std::span<const std::string> algorithms);
  // Splits at blanks and line feeds only; tabs stay inside a piece.
  static std::vector<std::string> SplitAlgorithm(std::string_view algorithm);

  // Whether appending `move` would merge or cancel, judged canonically
  // whatever this builder's own mode.
  bool IsRedundant(const std::string& move) const;
  // Removes move `index` and replays the rest from the starting position.
  // Throws std::out_of_range for an index outside the built moves.
  std::string PopMove(int index);

  PuzzleStatePtr GetState() const;
  int GetTotalCost() const { return _totalCost; }
  std::string ToString() const;
  PuzzleStateAndGenerator GetStateAndGenerator() const;

  // The built sequence and the positions before each move (one more than
  // the moves), and the start with every move applied as the caller named it.
  const std::vector<std::string>& GetMoves() const { return _moves; }
  const std::vector<PuzzleStatePtr>& GetStates() const { return _states; }
  const PuzzleStatePtr& GetUnNormalizedState() const { return _unNormalizedState; }

 private:
  struct IndexAndMove {
    int Index = 0;
    std::optional<std::string> Move;  // nullopt: the new move cancels
    bool RotatesOnly = false;         // the move only turns the whole puzzle
    std::string ToString() const;
  };

  IndexAndMove FindBestIndexForMove(const std::string& move, MergingMode mergingMode) const;
  int MoveCount() const { return static_cast<int>(_moves.size()); }
  void CheckInvariants() const;

  MergingMode _mergingMode;
  std::vector<std::string> _moves;
  std::vector<PuzzleStatePtr> _states;
  PuzzleStatePtr _originalState;
  PuzzleStatePtr _unNormalizedState;
  int _totalCost = 0;
};

}  // namespace Skarn::Puzzles
