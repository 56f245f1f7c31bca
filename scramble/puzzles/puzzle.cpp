#include "scramble/puzzles/puzzle.h"

#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scramble/puzzles/algorithm_builder.h"
#include "scramble/puzzles/puzzle_exceptions.h"
#include "scramble/utils/array_extension.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"

namespace Skarn::Puzzles {

using Utils::Assertion;

std::size_t PuzzleStateHash::operator()(const PuzzleStatePtr& state) const {
  return state->GetHashCode();
}

bool PuzzleStateEqual::operator()(const PuzzleStatePtr& a, const PuzzleStatePtr& b) const {
  return a->Equals(*b);
}

// ---- PuzzleState ----

CanonicalMoveMap PuzzleState::GetCanonicalMovesByState() const {
  // Starting with this position's own normalised form drops moves that merely turn the whole
  // puzzle. On the 2x2x2 cube, Rw turns solved into a position that normalises to solved, so it
  // gets no entry.
  std::unordered_set<PuzzleStatePtr, PuzzleStateHash, PuzzleStateEqual> seen{GetNormalized()};
  CanonicalMoveMap canonical;
  for (const auto& [name, successor] : GetSuccessorsByName()) {
    if (seen.insert(successor->GetNormalized()).second) canonical.Set(successor, name);
  }
  return canonical;
}

PuzzleStatePtr PuzzleState::GetNormalized() const { return shared_from_this(); }

bool PuzzleState::IsNormalized() const { return GetNormalized()->Equals(*this); }

int PuzzleState::GetMoveCost(const std::string&) const { return 1; }

SuccessorMap PuzzleState::GetScrambleSuccessors() const {
  return Utils::ArrayExtension::ReverseHashMap(GetCanonicalMovesByState());
}

std::optional<std::string> PuzzleState::SolveIn(int n) const {
  return GetPuzzle().SolveIn(shared_from_this(), n);
}

PuzzleStatePtr PuzzleState::Apply(const std::string& move) const {
  SuccessorMap successors = GetSuccessorsByName();
  PuzzleStatePtr next;
  if (!successors.TryGetValue(move, next)) throw InvalidMoveException("Unrecognized turn " + move);
  return next;
}

PuzzleStatePtr PuzzleState::ApplyAlgorithm(std::string_view algorithm) const {
  PuzzleStatePtr state = shared_from_this();
  try {
    for (const std::string& move : AlgorithmBuilder::SplitAlgorithm(algorithm))
      state = state->Apply(move);
  } catch (const InvalidMoveException&) {
    throw InvalidScrambleException(algorithm, std::current_exception());
  }
  return state;
}

bool PuzzleState::EqualsNormalized(const PuzzleState& other) const {
  return GetNormalized()->Equals(*other.GetNormalized());
}

bool PuzzleState::MovesCommute(const std::string& move1, const std::string& move2) const {
  return Apply(move1)->Apply(move2)->Equals(*Apply(move2)->Apply(move1));
}

bool PuzzleState::IsSolved() const { return EqualsNormalized(*GetPuzzle().GetSolvedState()); }

// ---- Scramble loops ----

std::string Puzzle::GenerateWcaScramble(Utils::RandomRef random) const {
  while (true) {
    PuzzleStateAndGenerator drawn = GenerateRandomMoves(random);
    // The generic SolveIn tests for solved before it looks at the limit, so even a minimum
    // distance of 0, which asks with -1, rejects a solved draw. A minimum of 4 asks for 3 moves or
    // fewer.
    if (!SolveIn(drawn.State, WcaMinScrambleDistance() - 1)) return drawn.Generator;
  }
}

PuzzleStateAndGenerator Puzzle::GenerateRandomMoves(Utils::RandomRef random) const {
  AlgorithmBuilder builder(MergingMode::NoMerging, GetSolvedState());
  try {
    while (builder.GetTotalCost() < GetRandomMoveCount()) {
      std::vector<std::string> candidates = builder.GetState()->GetScrambleSuccessors().Keys();
      std::string move;
      do {
        move = Utils::Functions::Choose(random, candidates);
        // A rejected move leaves the list, so it can't be drawn again for this position. The inner
        // loop relies on at least one candidate not being redundant.
        std::erase(candidates, move);
      } while (builder.IsRedundant(move));
      builder.AppendMove(move);
    }
  } catch (const InvalidMoveException& e) {
    Assertion::Assert(false, e.what(), std::current_exception());
  }
  return builder.GetStateAndGenerator();
}

// ---- Generic bidirectional search ----

namespace {

// Positions grouped by value; Pop takes the most recently added element of
// the smallest value.
class SortedBuckets {
 public:
  void Add(PuzzleStatePtr element, int value) { buckets_[value].push_back(std::move(element)); }
  bool IsEmpty() const { return buckets_.empty(); }
  int SmallestValue() const { return buckets_.begin()->first; }
  PuzzleStatePtr Pop() {
    auto smallest = buckets_.begin();
    PuzzleStatePtr element = std::move(smallest->second.back());
    smallest->second.pop_back();
    // Empty buckets go at once, because IsEmpty and SmallestValue look only at the map and would
    // otherwise report a value with nothing behind it.
    if (smallest->second.empty()) buckets_.erase(smallest);
    return element;
  }

 private:
  std::map<int, std::vector<PuzzleStatePtr>> buckets_;
};

using DistanceMap = std::unordered_map<PuzzleStatePtr, int, PuzzleStateHash, PuzzleStateEqual>;

// One end of the search: normalised positions with their distances from
// that end, and the queue of those still to look at.
struct SearchSide {
  explicit SearchSide(PuzzleStatePtr start) {
    seen.emplace(start, 0);
    fringe.Add(std::move(start), 0);
  }
  std::optional<int> DistanceOf(const PuzzleStatePtr& normalized) const {
    auto found = seen.find(normalized);
    if (found == seen.end()) return std::nullopt;
    return found->second;
  }

  DistanceMap seen;
  SortedBuckets fringe;
  // Keeps its last value when the fringe runs empty; the pruning in FindMeetingPosition still
  // reads it for an exhausted side.
  int smallestFringeValue = -1;
};

// Bidirectional best-first search. Returns the meeting position, normalised,
// or nullptr when the two sides do not meet within the limit.
PuzzleStatePtr FindMeetingPosition(SearchSide& solvedSide, SearchSide& scrambledSide, int n) {
  std::array<SearchSide*, 2> sides{&solvedSide, &scrambledSide};
  // One more than the limit, so the strict comparison below accepts a meeting only if its total is
  // at most n.
  int bestCost = n + 1;
  PuzzleStatePtr best;
  int ties = 0;
  while (!solvedSide.fringe.IsEmpty() || !scrambledSide.fringe.IsEmpty()) {
    for (SearchSide* side : sides) {
      if (!side->fringe.IsEmpty()) side->smallestFringeValue = side->fringe.SmallestValue();
    }
    int chosen;
    if (scrambledSide.fringe.IsEmpty()) {
      chosen = 0;
    } else if (solvedSide.fringe.IsEmpty()) {
      chosen = 1;
    } else if (solvedSide.smallestFringeValue != scrambledSide.smallestFringeValue) {
      chosen = solvedSide.smallestFringeValue < scrambledSide.smallestFringeValue ? 0 : 1;
    } else {
      chosen = ties % 2;
      ++ties;
    }
    SearchSide& side = *sides[chosen];
    const SearchSide& other = *sides[1 - chosen];

    PuzzleStatePtr node = side.fringe.Pop();
    // The distance comes from seen, not from the bucket: a position queued again after a shorter
    // route was found can still sit in its old bucket too.
    const int distance = side.seen.at(node);
    if (std::optional<int> otherDistance = other.DistanceOf(node)) {
      if (distance + *otherDistance < bestCost) {
        best = node;
        bestCost = distance + *otherDistance;
      }
      continue;
    }
    // Each side covers half the limit, rounded up. For n = 3 the bound is (3 + 1) / 2 = 2, so
    // positions at distances 0 and 1 are expanded and, at cost 1 per move, each side reaches
    // distance 2. The second test drops a position whose distance plus the other side's smallest
    // queued one can't beat the best total.
    if (distance >= (n + 1) / 2 || distance + other.smallestFringeValue >= bestCost) continue;
    for (const auto& [successor, name] : node->GetCanonicalMovesByState()) {
      const int next = distance + node->GetMoveCost(name);
      PuzzleStatePtr normalized = successor->GetNormalized();
      std::optional<int> known = side.DistanceOf(normalized);
      // Only a strictly shorter route queues a position again, which keeps move cycles from
      // running forever while costs are positive.
      if (known && *known <= next) continue;
      side.seen[normalized] = next;
      side.fringe.Add(std::move(normalized), next);
    }
  }
  return best;
}

// The positions from the scrambled start to `best`, indexed by their
// scrambled-side distance (slots of unused distances stay empty).
std::vector<PuzzleStatePtr> PathToScrambled(const SearchSide& scrambledSide,
                                            const PuzzleStatePtr& best) {
  int distance = scrambledSide.seen.at(best);
  std::vector<PuzzleStatePtr> path(distance + 1);
  path[distance] = best;
  PuzzleStatePtr current = best;
  while (distance > 0) {
    bool stepped = false;
    for (const auto& [successor, name] : current->GetCanonicalMovesByState()) {
      PuzzleStatePtr normalized = successor->GetNormalized();
      std::optional<int> closer = scrambledSide.DistanceOf(normalized);
      if (closer && *closer < distance) {
        distance = *closer;
        path[distance] = normalized;
        current = std::move(normalized);
        stepped = true;
        break;
      }
    }
    Assertion::Assert(stepped, "No step back towards the scrambled position");
  }
  return path;
}

}  // namespace

std::optional<std::string> Puzzle::SolveIn(const PuzzleStatePtr& state, int n) const {
  if (state->IsSolved()) return std::string();
  SearchSide solvedSide(GetSolvedState()->GetNormalized());
  SearchSide scrambledSide(state->GetNormalized());
  PuzzleStatePtr best = FindMeetingPosition(solvedSide, scrambledSide, n);
  if (!best) return std::nullopt;
  Assertion::Assert(best->IsNormalized(), "Meeting position is not normalised");

  const std::vector<PuzzleStatePtr> path = PathToScrambled(scrambledSide, best);
  AlgorithmBuilder builder(MergingMode::CanonicalizeMoves, state);
  PuzzleStatePtr current = state;
  std::size_t k = 0;
  // The path holds normalised positions, which may be turned against the real one, so move names
  // can't be taken from them. Each step tries the moves of current and compares normalised
  // results; k is the scrambled-side distance of current, and slot 0 is the start.
  while (!current->EqualsNormalized(*best)) {
    bool stepped = false;
    for (const auto& [successor, name] : current->GetCanonicalMovesByState()) {
      if (k + 1 < path.size() && path[k + 1] && successor->EqualsNormalized(*path[k + 1])) {
        builder.AppendMove(name);
        current = successor;
        k = scrambledSide.seen.at(successor->GetNormalized());
        stepped = true;
        break;
      }
    }
    Assertion::Assert(stepped, "No step towards the meeting position");
  }
  // From the meeting position on, the solved side's distances lead home. Each move must lower the
  // distance, and at 0 the position is solved up to a whole-puzzle turn.
  int distance = solvedSide.seen.at(current->GetNormalized());
  while (distance >= 1) {
    bool stepped = false;
    for (const auto& [successor, name] : current->GetCanonicalMovesByState()) {
      std::optional<int> closer = solvedSide.DistanceOf(successor->GetNormalized());
      if (closer && *closer < distance) {
        builder.AppendMove(name);
        current = successor;
        distance = *closer;
        stepped = true;
        break;
      }
    }
    Assertion::Assert(stepped, "No step towards the solved position");
  }
  return builder.ToString();
}

}  // namespace Skarn::Puzzles
