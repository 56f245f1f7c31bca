#include "scramble/puzzles/algorithm_builder.h"

#include <stdexcept>
#include <utility>

#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"

namespace Skarn::Puzzles {

using Utils::Assertion;

AlgorithmBuilder::AlgorithmBuilder(MergingMode mergingMode, PuzzleStatePtr state)
    : _mergingMode(mergingMode) {
  ResetToState(std::move(state));
}

// The start is stored three times: for replays, as the position the caller's names apply to, and
// as the first entry of _states, which is therefore never empty. The merging mode stays as it was.
void AlgorithmBuilder::ResetToState(PuzzleStatePtr state) {
  _totalCost = 0;
  _originalState = state;
  _unNormalizedState = state;
  _moves.clear();
  _states.assign(1, std::move(state));
}

std::string AlgorithmBuilder::IndexAndMove::ToString() const {
  return "{ index: " + std::to_string(Index) + " move: " + Move.value_or("") + " }";
}

AlgorithmBuilder::IndexAndMove AlgorithmBuilder::FindBestIndexForMove(
    const std::string& move, MergingMode mergingMode) const {
  if (mergingMode == MergingMode::NoMerging) return {MoveCount(), move};

  const PuzzleStatePtr next = _unNormalizedState->Apply(move);
  if (next->EqualsNormalized(*_unNormalizedState)) return {0, std::nullopt, true};

  const PuzzleStatePtr target = next->GetNormalized();
  std::optional<std::string> canonical;
  for (const auto& [successor, name] : GetState()->GetCanonicalMovesByState()) {
    if (successor->GetNormalized()->Equals(*target)) {
      canonical = name;
      break;
    }
  }
  Assertion::Assert(canonical.has_value(), "No canonical move for " + move);

  for (int i = MoveCount() - 1; i >= 0; --i) {
    const PuzzleState& before = *_states[i];
    if (!before.MovesCommute(_moves[i], *canonical)) break;
    const PuzzleStatePtr after = _states[i + 1]->Apply(*canonical);
    if (before.EqualsNormalized(*after)) return {i, std::nullopt};
    for (const auto& [successor, name] : before.GetCanonicalMovesByState()) {
      if (successor->EqualsNormalized(*after)) return {i, name};
    }
  }
  return {MoveCount(), canonical};
}

void AlgorithmBuilder::AppendMove(const std::string& move) {
  // Everything is worked out on copies, so a failure leaves the builder as
  // it was; the caller's move is applied first to reject unknown names.
  PuzzleStatePtr unNormalized = _unNormalizedState->Apply(move);
  const IndexAndMove found = FindBestIndexForMove(move, _mergingMode);
  if (found.RotatesOnly) {
    _unNormalizedState = std::move(unNormalized);
    CheckInvariants();
    return;
  }

  std::vector<std::string> moves = _moves;
  std::vector<PuzzleStatePtr> states = _states;
  const std::size_t index = static_cast<std::size_t>(found.Index);
  int oldCost = 0;
  int newCost = 0;
  if (found.Index < MoveCount()) {
    Assertion::Assert(_mergingMode != MergingMode::NoMerging, "A NoMerging builder merged a move");
    oldCost = states[index]->GetMoveCost(moves[index]);
    if (found.Move) {
      moves[index] = *found.Move;
      newCost = states[index]->GetMoveCost(*found.Move);
    } else {
      moves.erase(moves.begin() + found.Index);
      states.erase(states.begin() + found.Index + 1);
    }
  } else {
    newCost = states.back()->GetMoveCost(*found.Move);
    moves.push_back(*found.Move);
    states.emplace_back();
  }
  for (std::size_t j = index; j + 1 < states.size(); ++j)
    states[j + 1] = states[j]->Apply(moves[j]);

  _moves = std::move(moves);
  _states = std::move(states);
  _totalCost += newCost - oldCost;
  _unNormalizedState = std::move(unNormalized);
  CheckInvariants();
}

void AlgorithmBuilder::CheckInvariants() const {
  Assertion::Assert(_states.size() == _moves.size() + 1, "One position per move plus the start");
  // Compared in normalized form because recorded names may leave the puzzle turned differently: on
  // a 2x2x2, L is recorded as R.
  Assertion::Assert(_unNormalizedState->EqualsNormalized(*GetState()),
                    "The built moves do not reach the position of the appended moves");
}

void AlgorithmBuilder::AppendAlgorithm(std::string_view algorithm) {
  for (const std::string& move : SplitAlgorithm(algorithm)) AppendMove(move);
}

void AlgorithmBuilder::AppendAlgorithms(std::span<const std::string> algorithms) {
  for (const std::string& algorithm : algorithms) AppendAlgorithm(algorithm);
}

std::vector<std::string> AlgorithmBuilder::SplitAlgorithm(std::string_view algorithm) {
  std::vector<std::string> pieces;
  // Tabs and carriage returns do not separate moves, so without this check a text of only such
  // characters would come back as a piece.
  if (algorithm.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos) return pieces;
  std::size_t start = 0;
  while (start <= algorithm.size()) {
    std::size_t end = algorithm.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = algorithm.size();
    // Neighbouring separators give end == start, which is skipped so that no empty move name
    // arises.
    if (end > start) pieces.emplace_back(algorithm.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The second test covers a whole-puzzle turn on an empty builder, where Index 0 is not below
// MoveCount(). Such turns count as redundant.
bool AlgorithmBuilder::IsRedundant(const std::string& move) const {
  const IndexAndMove found = FindBestIndexForMove(move, MergingMode::CanonicalizeMoves);
  return found.Index < MoveCount() || !found.Move;
}

std::string AlgorithmBuilder::PopMove(int index) {
  if (index < 0 || index >= MoveCount()) {
    throw std::out_of_range("PopMove index " + std::to_string(index) + " outside the " +
                            std::to_string(MoveCount()) + " moves");
  }
  // Copied before the reset, which clears _moves. Whole-puzzle turns that CanonicalizeMoves left
  // unrecorded are not replayed, so afterwards names are read from the starting orientation again.
  std::vector<std::string> remaining = _moves;
  std::string removed = std::move(remaining[index]);
  remaining.erase(remaining.begin() + index);
  ResetToState(_originalState);
  try {
    for (const std::string& move : remaining) AppendMove(move);
  } catch (const InvalidMoveException& e) {
    // These names were accepted when first recorded, so a rejection now is an internal error and
    // not the caller's mistake.
    Assertion::Assert(false, e.what(), std::current_exception());
  }
  return removed;
}

PuzzleStatePtr AlgorithmBuilder::GetState() const {
  Assertion::Assert(_states.size() == _moves.size() + 1, "One position per move plus the start");
  return _states.back();
}

std::string AlgorithmBuilder::ToString() const { return Utils::Functions::Join(_moves, " "); }

PuzzleStateAndGenerator AlgorithmBuilder::GetStateAndGenerator() const {
  return PuzzleStateAndGenerator(GetState(), ToString());
}

}  // namespace Skarn::Puzzles
