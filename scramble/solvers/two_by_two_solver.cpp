#include "scramble/solvers/two_by_two_solver.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "scramble/utils/built_once.h"

namespace Skarn::Solvers {
namespace {

using Tables = TwoByTwoSolver::Tables;
using Corners = TwoByTwoSolver::Corners;

// Factorials of 0 to 6; in UnpackPerm the digit of place i weighs (6 - i)!.
constexpr std::array<int, 7> kFact = {1, 1, 2, 6, 24, 120, 720};
// The largest 4-bit value, so every stored distance must stay below 15.
constexpr int kUnreached = 15;
constexpr int kNoMove = 42;  // its face 14 differs from every real face
// Above any real total: a move costs at most 50 (F2 with a regrip), so 20 moves cost at most 1000.
constexpr int kNoCost = 42424242;

// Repeated `times` times: a goes to b, b to c, c to d, d to a (the new code
// of the later place is the old code of the earlier), each raising the twist
// by the matching entry of `twists`.
void CycleAndOrient(Corners& codes, const std::array<int, 4>& places,
                    const std::array<int, 4>& twists, int times) {
  for (int t = 0; t < times; ++t) {
    // Reading from a copy keeps a place already overwritten in this turn from feeding the next
    // one.
    const Corners old = codes;
    for (int i = 0; i < 4; ++i) {
      // The wrap at 24 changes only the twist, since 24 is a multiple of 8: code 19 (piece 3,
      // twist 2) raised by 1 gives 27, then 3, which is piece 3 with twist 0.
      codes[places[(i + 1) % 4]] = (old[places[i]] + 8 * twists[i]) % 24;
    }
  }
}

// Even indexes use the low half of the byte and odd ones the high half, matching Tables::Distance.
// The value must be 0 to 15, or it would spill into the neighbouring entry.
void SetNibble(std::vector<std::uint8_t>& table, int index, int value) {
  auto& byte = table[static_cast<std::size_t>(index >> 1)];
  const int shift = (index & 1) << 2;
  byte = static_cast<std::uint8_t>((byte & ~(15 << shift)) | (value << shift));
}

template <std::size_t N>
void InitPrun(std::array<std::int8_t, N>& prun,
              const std::array<std::array<std::uint16_t, TwoByTwoSolver::N_MOVES>, N>& move) {
  prun.fill(-1);
  prun[0] = 0;
  std::size_t done = 1;
  // Each pass expands the entries at the current depth. The loop ends only when all N are reached,
  // so the move table must be complete and connect every coordinate to 0.
  for (int depth = 0; done < N; ++depth) {
    for (std::size_t i = 0; i < N; ++i) {
      if (prun[i] != depth) continue;
      for (const std::uint16_t next : move[i]) {
        if (prun[next] == -1) {
          prun[next] = static_cast<std::int8_t>(depth + 1);
          ++done;
        }
      }
    }
  }
}

// Breadth-first distances over the product of both coordinates. Past the
// middle depths most positions are reached, so the later passes look from
// each unreached position for a neighbour at the current depth instead.
void InitDistance(Tables& t) {
  constexpr int kInverseFrom = 7;
  // 0xFF sets both halves of each byte to 15, marking every position unreached.
  t.distance.assign((TwoByTwoSolver::N_STATES + 1) / 2, 0xFF);
  SetNibble(t.distance, 0, 0);
  int done = 1;
  for (int depth = 0; done < TwoByTwoSolver::N_STATES; ++depth) {
    const bool inverse = depth >= kInverseFrom;
    const int select = inverse ? kUnreached : depth;
    for (int p = 0; p < TwoByTwoSolver::N_PERM; ++p) {
      for (int o = 0; o < TwoByTwoSolver::N_ORIENT; ++o) {
        if (t.Distance(p, o) != select) continue;
        for (int m = 0; m < TwoByTwoSolver::N_MOVES; ++m) {
          const int np = t.movePerm[p][m], no = t.moveOrient[o][m];
          if (inverse) {
            // Each move's inverse is also among the nine, so a neighbour at this depth puts the
            // position itself one step further. Entries written in this pass hold depth + 1 and
            // cannot be mistaken for the current depth.
            if (t.Distance(np, no) == depth) {
              SetNibble(t.distance, p * TwoByTwoSolver::N_ORIENT + o, depth + 1);
              ++done;
              // One such neighbour settles the distance; going on could count the position twice
              // in done.
              break;
            }
          } else if (t.Distance(np, no) == kUnreached) {
            SetNibble(t.distance, np * TwoByTwoSolver::N_ORIENT + no, depth + 1);
            ++done;
          }
        }
      }
    }
  }
}

// Every solution of exactly `length` more moves from (perm, orient); keeps
// the first of strictly lowest cost in best. Each branch is searched even
// after one succeeded, so the cheapest is found.
bool Search(const Tables& t, int perm, int orient, int depth, int length, int last_move,
            std::array<int, TwoByTwoSolver::MAX_LENGTH>& solution,
            std::array<int, TwoByTwoSolver::MAX_LENGTH + 1>& best) {
  if (length == 0) {
    if (perm != 0 || orient != 0) return false;
    // Here depth equals the full length, so depth - 1 is the last move. For an empty solution it
    // is -1, and the cost is 0.
    const int cost = TwoByTwoSolver::ComputeCost(solution, depth - 1, 0, 0);
    if (cost < best[static_cast<std::size_t>(depth)]) {
      std::copy_n(solution.begin(), depth, best.begin());
      best[static_cast<std::size_t>(depth)] = cost;
    }
    return true;
  }
  // The exact distance cuts only branches that cannot finish in time, so the
  // visiting order (and the answer) is that of the plain two-table bound.
  if (t.Distance(perm, orient) > length) return false;
  bool found = false;
  for (int m = 0; m < TwoByTwoSolver::N_MOVES; ++m) {
    // Two turns of one face in a row equal a single turn or none, so such sequences are skipped.
    if (m / 3 == last_move / 3) continue;
    solution[static_cast<std::size_t>(depth)] = m;
    const bool below = Search(t, t.movePerm[perm][m], t.moveOrient[orient][m], depth + 1,
                              length - 1, m, solution, best);
    // The recursive call is made before this test, so an earlier success cannot short-circuit it.
    found = found || below;
  }
  return found;
}

struct Choice {
  int cost;
  int grip;
};

// The ways one move can be made from grip g (one or two choices).
int Choices(int move, int g, std::array<Choice, 2>& out) {
  using S = TwoByTwoSolver;
  auto one = [&](int cost, int grip) {
    out[0] = {cost, grip};
    return 1;
  };
  auto two = [&](Choice a, Choice b) {
    out[0] = a;
    out[1] = b;
    return 2;
  };
  switch (move) {
    case 0:
      return one(S::cost_U3, g);
    case 1:
      return one(S::cost_U2, g);
    case 2:
      if (g == 0) return one(S::cost_U, 0);
      if (g == -1) return two({S::cost_U + S::cost_regrip, 0}, {S::cost_U_low, -1});
      return one(S::cost_U + S::cost_regrip, 0);
    case 3:
      return g == -1 ? one(S::cost_R + S::cost_regrip, -1) : one(S::cost_R, g - 1);
    case 4:
      if (g == 0) return two({S::cost_R2 + S::cost_regrip, -1}, {S::cost_R2 + S::cost_regrip, 1});
      return one(S::cost_R2, -g);
    case 5:
      return g == 1 ? one(S::cost_R3 + S::cost_regrip, 1) : one(S::cost_R3, g + 1);
    case 6:
      if (g == 0) return two({S::cost_F3 + S::cost_regrip, -1}, {S::cost_F3 + S::cost_regrip, 1});
      return one(S::cost_F3, g);
    case 7:
      return one(g == -1 ? S::cost_F2 : S::cost_F2 + S::cost_regrip, -1);
    case 8:
      return one(g == -1 ? S::cost_F : S::cost_F + S::cost_regrip, -1);
    default:
      return 0;
  }
}

}  // namespace

std::size_t Tables::Bytes() const {
  return sizeof(movePerm) + sizeof(moveOrient) + sizeof(prunPerm) + sizeof(prunOrient) +
         distance.size();
}

std::unique_ptr<Tables> Tables::Build() {
  auto t = std::make_unique<Tables>();
  // Twists are all 0 here and pieces all 0 in the loop below; this works because a move shifts
  // pieces regardless of twist and adds twist by place, not by piece.
  for (int p = 0; p < N_PERM; ++p) {
    const Corners start = UnpackPerm(p);
    for (int m = 0; m < N_MOVES; ++m) {
      Corners codes = start;
      MoveCubies(codes, m);
      t->movePerm[p][m] = static_cast<std::uint16_t>(PackPerm(codes));
    }
  }
  for (int o = 0; o < N_ORIENT; ++o) {
    const Corners start = UnpackOrient(o);
    for (int m = 0; m < N_MOVES; ++m) {
      Corners codes = start;
      MoveCubies(codes, m);
      t->moveOrient[o][m] = static_cast<std::uint16_t>(PackOrient(codes));
    }
  }
  InitPrun(t->prunPerm, t->movePerm);
  InitPrun(t->prunOrient, t->moveOrient);
  InitDistance(*t);
  return t;
}

const Tables& TwoByTwoSolver::GetTables() { return Utils::BuiltOnce<Tables>(); }

TwoByTwoSolver::TwoByTwoSolver() : tables_(GetTables()) {}

// Ranks the pieces as a mixed-radix number: each digit counts the smaller pieces not yet placed,
// in base 7 - i. Order 1, 0, 2, 3, 4, 5, 6 has digits 1, 0, 0, 0, 0, 0 and gives 720. The seventh
// piece follows from the other six.
int TwoByTwoSolver::PackPerm(const Corners& codes) {
  int index = 0;
  unsigned taken = 0;
  for (int i = 0; i < 6; ++i) {
    const int piece = codes[static_cast<std::size_t>(i)] % 8;
    int digit = 0;
    for (int v = 0; v < piece; ++v) digit += (taken >> v & 1u) == 0 ? 1 : 0;
    index = index * (7 - i) + digit;
    taken |= 1u << piece;
  }
  return index;
}

int TwoByTwoSolver::PackOrient(const Corners& codes) {
  int index = 0;
  // The seventh twist is left out, since all seven always add up to a multiple of 3.
  for (int i = 0; i < 6; ++i) index = index * 3 + codes[static_cast<std::size_t>(i)] / 8;
  return index;
}

Corners TwoByTwoSolver::UnpackPerm(int index) {
  Corners codes{};
  std::vector<int> left = {0, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    const int digit = index / kFact[static_cast<std::size_t>(6 - i)];
    index %= kFact[static_cast<std::size_t>(6 - i)];
    codes[static_cast<std::size_t>(i)] = left[static_cast<std::size_t>(digit)];
    // Removing the piece keeps the rest in ascending order, so the next digit again counts smaller
    // unused pieces.
    left.erase(left.begin() + digit);
  }
  codes[6] = left[0];
  return codes;
}

Corners TwoByTwoSolver::UnpackOrient(int index) {
  Corners codes{};
  int sum = 0;
  // Place 5 is the lowest base-3 digit, so the digits come off from the back.
  for (int i = 5; i >= 0; --i) {
    const int twist = index % 3;
    index /= 3;
    codes[static_cast<std::size_t>(i)] = 8 * twist;
    sum += twist;
  }
  // The outer % 3 turns 3 into 0 when the sum already fits. Index 1 has twist sum 1, so the last
  // corner gets twist 2, code 16.
  codes[6] = 8 * ((3 - sum % 3) % 3);
  return codes;
}

void TwoByTwoSolver::MoveCubies(Corners& codes, int move) {
  const int times = move % 3 + 1;
  switch (move / 3) {
    case 0:
      CycleAndOrient(codes, {1, 3, 2, 0}, {0, 0, 0, 0}, times);
      break;
    case 1:
      CycleAndOrient(codes, {0, 2, 6, 4}, {1, 2, 1, 2}, times);
      break;
    case 2:
      CycleAndOrient(codes, {1, 0, 4, 5}, {1, 2, 1, 2}, times);
      break;
    default:
      throw std::invalid_argument("TwoByTwoSolver: move outside 0..8");
  }
}

// The walk may branch at every move; the cheapest total over all branches
// equals the cheapest cost per grip carried move by move.
int TwoByTwoSolver::ComputeCost(std::span<const int> solution, int index, int current_cost,
                                int grip) {
  if (index >= static_cast<int>(solution.size())) {
    throw std::out_of_range("ComputeCost: index beyond the solution");
  }
  if (grip < -1 || grip > 1) throw std::invalid_argument("ComputeCost: grip must be -1, 0 or 1");
  constexpr int kNone = std::numeric_limits<int>::max();
  // Keeping the best cost for each grip matters: for R F, walked from F, both side grips cost 39,
  // and R then gives 65 from grip -1 but 45 from grip 1.
  std::array<int, 3> cost = {kNone, kNone, kNone};  // by grip + 1
  cost[static_cast<std::size_t>(grip + 1)] = current_cost;
  for (int i = index; i >= 0; --i) {
    std::array<int, 3> next = {kNone, kNone, kNone};
    for (int g = -1; g <= 1; ++g) {
      const int so_far = cost[static_cast<std::size_t>(g + 1)];
      // Adding a cost to kNone would overflow int.
      if (so_far == kNone) continue;
      std::array<Choice, 2> choices{};
      const int count = Choices(solution[static_cast<std::size_t>(i)], g, choices);
      if (count == 0) return -1;
      for (int c = 0; c < count; ++c) {
        int& slot = next[static_cast<std::size_t>(choices[static_cast<std::size_t>(c)].grip + 1)];
        slot = std::min(slot, so_far + choices[static_cast<std::size_t>(c)].cost);
      }
    }
    cost = next;
  }
  return *std::min_element(cost.begin(), cost.end());
}

std::optional<std::string> TwoByTwoSolver::SolveIn(const TwoByTwoState& state, int n) const {
  return Solve(state, n, false, false);
}

std::optional<std::string> TwoByTwoSolver::GenerateExactly(const TwoByTwoState& state,
                                                           int n) const {
  return Solve(state, n, true, true);
}

TwoByTwoState TwoByTwoSolver::RandomState(Utils::RandomRef random) const {
  TwoByTwoState state;
  // Swapping the two draws would give another state for the same random source.
  state.Permutation = static_cast<int>(random.Next(N_PERM));
  state.Orientation = static_cast<int>(random.Next(N_ORIENT));
  return state;
}

std::optional<std::string> TwoByTwoSolver::Solve(const TwoByTwoState& state, int desiredLength,
                                                 bool exactLength, bool inverse) const {
  if (state.Permutation < 0 || state.Permutation >= N_PERM || state.Orientation < 0 ||
      state.Orientation >= N_ORIENT) {
    throw std::out_of_range("TwoByTwoSolver: state outside the tables");
  }
  if (desiredLength > MAX_LENGTH) {
    throw std::out_of_range("TwoByTwoSolver: length above MAX_LENGTH");
  }
  std::array<int, MAX_LENGTH> solution{};
  std::array<int, MAX_LENGTH + 1> best{};
  int length = exactLength ? desiredLength : 0;
  bool found = false;
  for (; length <= desiredLength && !found; ++length) {
    best[static_cast<std::size_t>(length)] = kNoCost;
    found =
        Search(tables_, state.Permutation, state.Orientation, 0, length, kNoMove, solution, best);
  }
  if (!found) return std::nullopt;
  --length;
  std::string text;
  for (int i = 0; i < length; ++i) {
    if (!text.empty()) text += ' ';
    const int move = inverse ? best[static_cast<std::size_t>(length - 1 - i)]
                             : best[static_cast<std::size_t>(i)];
    text += (inverse ? inverseMoveToString : moveToString)[static_cast<std::size_t>(move)];
  }
  return text;
}

}  // namespace Skarn::Solvers
