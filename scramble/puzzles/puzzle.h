#pragma once
// The puzzle-independent scramble framework: an abstract puzzle, its abstract
// position, the random-move and random-state scramble loops and a generic
// bidirectional search for puzzles that bring no solver of their own.
//
// Positions are immutable and shared (successor maps, builder lists and
// normalisation caches hold the same objects), so they always live in a
// std::shared_ptr<const PuzzleState>; maps key them by the pointee's value.
// A position refers to its puzzle, which must outlive it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scramble/utils/linked_hash_map.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Puzzles {

class Puzzle;
class PuzzleState;

using PuzzleStatePtr = std::shared_ptr<const PuzzleState>;

// Hashing and equality of shared positions by value (GetHashCode / Equals).
struct PuzzleStateHash {
  std::size_t operator()(const PuzzleStatePtr& state) const;
};
struct PuzzleStateEqual {
  bool operator()(const PuzzleStatePtr& a, const PuzzleStatePtr& b) const;
};

// Move name -> resulting position, in the puzzle's move order.
using SuccessorMap = LinkedHashMap<std::string, PuzzleStatePtr>;
// Resulting position -> move name, in the puzzle's move order.
using CanonicalMoveMap =
    LinkedHashMap<PuzzleStatePtr, std::string, PuzzleStateHash, PuzzleStateEqual>;

class PuzzleState : public std::enable_shared_from_this<PuzzleState> {
 public:
  explicit PuzzleState(const Puzzle& puzzle) : puzzle_(&puzzle) {}
  virtual ~PuzzleState() = default;
  PuzzleState(const PuzzleState&) = delete;
  PuzzleState& operator=(const PuzzleState&) = delete;

  const Puzzle& GetPuzzle() const { return *puzzle_; }

  // Exact equality, no normalisation.
  virtual bool Equals(const PuzzleState& other) const = 0;
  virtual std::size_t GetHashCode() const = 0;
  // Each distinct normalised successor once, under the first name reaching it.
  virtual CanonicalMoveMap GetCanonicalMovesByState() const;
  // The representative under whole-puzzle rotations; by default this one.
  virtual PuzzleStatePtr GetNormalized() const;
  virtual bool IsNormalized() const;
  virtual int GetMoveCost(const std::string& move) const;
  // Every accepted move name, whole-puzzle rotations included.
  virtual SuccessorMap GetSuccessorsByName() const = 0;
  // The moves a random-move scramble may use.
  virtual SuccessorMap GetScrambleSuccessors() const;
  std::optional<std::string> SolveIn(int n) const;

  // Throws InvalidMoveException for a name the position does not accept.
  PuzzleStatePtr Apply(const std::string& move) const;
  // Throws InvalidScrambleException holding the InvalidMoveException.
  PuzzleStatePtr ApplyAlgorithm(std::string_view algorithm) const;
  bool EqualsNormalized(const PuzzleState& other) const;
  bool MovesCommute(const std::string& move1, const std::string& move2) const;
  bool IsSolved() const;

 private:
  const Puzzle* puzzle_;
};

struct PuzzleStateAndGenerator {
  PuzzleStateAndGenerator(PuzzleStatePtr state, std::string generator)
      : State(std::move(state)), Generator(std::move(generator)) {}

  PuzzleStatePtr State;
  std::string Generator;  // the moves that produce State from solved
};

class Puzzle {
 public:
  Puzzle() = default;
  virtual ~Puzzle() = default;
  Puzzle(const Puzzle&) = delete;
  Puzzle& operator=(const Puzzle&) = delete;

  // The smallest solving distance an accepted scramble position must have.
  int WcaMinScrambleDistance() const { return wcaMinScrambleDistance_; }
  void SetWcaMinScrambleDistance(int distance) { wcaMinScrambleDistance_ = distance; }

  virtual std::string ToString() const { return GetLongName(); }
  virtual std::string GetShortName() const = 0;
  virtual std::string GetLongName() const = 0;
  virtual double GetInitializationStatus() const { return 1.0; }
  // Moves of total cost at most n, "" when solved, nullopt when none.
  virtual std::optional<std::string> SolveIn(const PuzzleStatePtr& state, int n) const;
  virtual PuzzleStatePtr GetSolvedState() const = 0;
  virtual int GetRandomMoveCount() const = 0;
  virtual PuzzleStateAndGenerator GenerateRandomMoves(Utils::RandomRef random) const;

  // Draws positions until one lies farther than WcaMinScrambleDistance - 1
  // from solved and returns the moves that produce it.
  std::string GenerateWcaScramble(Utils::RandomRef random) const;

 private:
  int wcaMinScrambleDistance_ = 0;
};

}  // namespace Skarn::Puzzles
