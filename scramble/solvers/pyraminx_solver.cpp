#include "scramble/solvers/pyraminx_solver.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "base/random.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/built_once.h"

namespace Skarn::Solvers {
namespace {

using Tables = PyraminxSolver::Tables;
using Edges = PyraminxSolver::Edges;
using Corners = PyraminxSolver::Corners;

constexpr int kFlip = 8;
constexpr int kNoMove = 42;  // its face 21 differs from every real face

// The three edge places each face turn cycles.
constexpr std::array<std::array<int, 3>, 4> kEdgeCycles{
    {{5, 3, 1}, {2, 1, 0}, {0, 3, 4}, {2, 4, 5}}};

// The edge at a goes to b flipped, b to c flipped, c to a as it is.
void CycleAndOrient(Edges& edges, const std::array<int, 3>& places) {
  const auto [a, b, c] = places;
  const Edges old = edges;
  edges[static_cast<std::size_t>(b)] = old[static_cast<std::size_t>(a)] ^ kFlip;
  edges[static_cast<std::size_t>(c)] = old[static_cast<std::size_t>(b)] ^ kFlip;
  edges[static_cast<std::size_t>(a)] = old[static_cast<std::size_t>(c)];
}

// The move table of one coordinate: entry [c][m] is coordinate c after move m.
template <class Row, std::size_t N, class Pieces>
void FillMoves(std::array<Row, N>& table, Pieces (*unpack)(int), void (*move)(Pieces&, int),
               int (*pack)(const Pieces&)) {
  for (std::size_t c = 0; c < N; ++c) {
    for (int m = 0; m < PyraminxSolver::NMoves; ++m) {
      Pieces pieces = unpack(static_cast<int>(c));
      move(pieces, m);
      table[c][static_cast<std::size_t>(m)] = static_cast<typename Row::value_type>(pack(pieces));
    }
  }
}

// Breadth-first distances from index 0 until `target` entries are set; the
// rest stay -1.
template <std::size_t N, class Next>
void InitPrun(std::array<std::int8_t, N>& prun, std::size_t target, Next next) {
  prun.fill(-1);
  prun[0] = 0;
  std::size_t done = 1;
  for (int depth = 0; done < target; ++depth) {
    for (std::size_t i = 0; i < N; ++i) {
      if (prun[i] != depth) continue;
      for (int m = 0; m < PyraminxSolver::NMoves; ++m) {
        const std::size_t j = next(i, m);
        if (prun[j] == -1) {
          prun[j] = static_cast<std::int8_t>(depth + 1);
          ++done;
        }
      }
    }
  }
}

// Exactly `length` more moves to solved, never two on one face in a row;
// records the moves from solution[depth] on.
bool Search(const Tables& t, int edgePerm, int edgeOrient, int cornerOrient, int depth, int length,
            int lastMove, std::array<int, PyraminxSolver::MaxLength>& solution,
            Utils::RandomRef random) {
  if (length == 0) return edgePerm == 0 && edgeOrient == 0 && cornerOrient == 0;
  if (t.PrunPerm[static_cast<std::size_t>(edgePerm)] > length ||
      t.PrunOrient[static_cast<std::size_t>(edgeOrient +
                                            PyraminxSolver::NEdgeOrient * cornerOrient)] > length) {
    return false;
  }
  const int start = static_cast<int>(random.Next(PyraminxSolver::NMoves));
  for (int k = 0; k < PyraminxSolver::NMoves; ++k) {
    const int m = (start + k) % PyraminxSolver::NMoves;
    if (m / 2 == lastMove / 2) continue;
    const auto move = static_cast<std::size_t>(m);
    if (Search(t, t.MoveEdgePerm[static_cast<std::size_t>(edgePerm)][move],
               t.MoveEdgeOrient[static_cast<std::size_t>(edgeOrient)][move],
               t.MoveCornerOrient[static_cast<std::size_t>(cornerOrient)][move], depth + 1,
               length - 1, m, solution, random)) {
      solution[static_cast<std::size_t>(depth)] = m;
      return true;
    }
  }
  return false;
}

void CheckRange(int value, int limit, const char* what) {
  if (value < 0 || value >= limit) throw std::out_of_range(std::string("PyraminxSolver: ") + what);
}

}  // namespace

int PyraminxSolverState::UnsolvedTips() const {
  int count = 0;
  for (int t = Tips; t != 0; t /= 3) count += t % 3 != 0 ? 1 : 0;
  Utils::Assertion::Assert(count < 5, "More than four twisted tips");
  return count;
}

std::unique_ptr<Tables> Tables::Build() {
  auto t = std::make_unique<Tables>();
  FillMoves(t->MoveEdgePerm, &UnpackEdgePerm, &MoveEdges, &PackEdgePerm);
  FillMoves(t->MoveEdgeOrient, &UnpackEdgeOrient, &MoveEdges, &PackEdgeOrient);
  FillMoves(t->MoveCornerOrient, &UnpackCornerOrient, &MoveCorners, &PackCornerOrient);
  InitPrun(t->PrunPerm, NEdgePerm / 2, [&t](std::size_t i, int m) -> std::size_t {
    return t->MoveEdgePerm[i][static_cast<std::size_t>(m)];
  });
  InitPrun(t->PrunOrient, NOrient, [&t](std::size_t i, int m) -> std::size_t {
    const auto move = static_cast<std::size_t>(m);
    return t->MoveEdgeOrient[i % NEdgeOrient][move] +
           std::size_t{NEdgeOrient} * t->MoveCornerOrient[i / NEdgeOrient][move];
  });
  return t;
}

const Tables& PyraminxSolver::GetTables() { return Utils::BuiltOnce<Tables>(); }

PyraminxSolver::PyraminxSolver() : tables_(GetTables()) {}

int PyraminxSolver::PackEdgePerm(const Edges& edges) {
  int index = 0;
  unsigned taken = 0;
  for (int i = 0; i < 5; ++i) {
    const int piece = edges[static_cast<std::size_t>(i)] % kFlip;
    int digit = 0;
    for (int v = 0; v < piece; ++v) digit += (taken >> v & 1u) == 0 ? 1 : 0;
    index = index * (6 - i) + digit;
    taken |= 1u << piece;
  }
  return index;
}

Edges PyraminxSolver::UnpackEdgePerm(int index) {
  Edges edges{};
  std::vector<int> left{0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    const int weight = Fact[static_cast<std::size_t>(5 - i)];
    const int digit = index / weight;
    index %= weight;
    edges[static_cast<std::size_t>(i)] = left[static_cast<std::size_t>(digit)];
    left.erase(left.begin() + digit);
  }
  edges[5] = left[0];
  return edges;
}

int PyraminxSolver::PackEdgeOrient(const Edges& edges) {
  int index = 0;
  for (int i = 0; i < 5; ++i) index = index * 2 + edges[static_cast<std::size_t>(i)] / kFlip;
  return index;
}

Edges PyraminxSolver::UnpackEdgeOrient(int index) {
  Edges edges{};
  int flips = 0;
  for (int i = 4; i >= 0; --i) {
    const int flip = index & 1;
    index >>= 1;
    edges[static_cast<std::size_t>(i)] = kFlip * flip;
    flips += flip;
  }
  edges[5] = kFlip * (flips & 1);
  return edges;
}

int PyraminxSolver::PackCornerOrient(const Corners& corners) {
  int index = 0;
  for (const int twist : corners) index = index * 3 + twist;
  return index;
}

Corners PyraminxSolver::UnpackCornerOrient(int index) {
  Corners corners{};
  for (int i = 3; i >= 0; --i) {
    corners[static_cast<std::size_t>(i)] = index % 3;
    index /= 3;
  }
  return corners;
}

void PyraminxSolver::MoveEdges(Edges& edges, int move) {
  CheckRange(move, NMoves, "move outside 0..7");
  for (int times = move % 2 + 1; times > 0; --times)
    CycleAndOrient(edges, kEdgeCycles[static_cast<std::size_t>(move / 2)]);
}

void PyraminxSolver::MoveCorners(Corners& corners, int move) {
  CheckRange(move, NMoves, "move outside 0..7");
  int& twist = corners[static_cast<std::size_t>(move / 2)];
  twist = (twist + move % 2 + 1) % 3;
}

PyraminxSolverState PyraminxSolver::RandomState(Utils::RandomRef random) const {
  PyraminxSolverState state;
  do {
    state.EdgePerm = static_cast<int>(random.Next(NEdgePerm));
  } while (tables_.PrunPerm[static_cast<std::size_t>(state.EdgePerm)] == -1);
  state.EdgeOrient = static_cast<int>(random.Next(NEdgeOrient));
  state.CornerOrient = static_cast<int>(random.Next(NCornerOrient));
  state.Tips = static_cast<int>(random.Next(NTips));
  return state;
}

std::optional<std::string> PyraminxSolver::SolveIn(const PyraminxSolverState& state, int n,
                                                   bool includingTips) const {
  return SolveIn(state, n, includingTips, base::ProcessRandom());
}

std::optional<std::string> PyraminxSolver::SolveIn(const PyraminxSolverState& state, int n,
                                                   bool includingTips,
                                                   Utils::RandomRef random) const {
  return Solve(state, n, false, false, includingTips, random);
}

std::optional<std::string> PyraminxSolver::GenerateExactly(const PyraminxSolverState& state, int n,
                                                           bool includingTips) const {
  return GenerateExactly(state, n, includingTips, base::ProcessRandom());
}

std::optional<std::string> PyraminxSolver::GenerateExactly(const PyraminxSolverState& state, int n,
                                                           bool includingTips,
                                                           Utils::RandomRef random) const {
  return Solve(state, n, true, true, includingTips, random);
}

std::optional<std::string> PyraminxSolver::Solve(const PyraminxSolverState& state,
                                                 int desiredLength, bool exactLength, bool inverse,
                                                 bool includingTips,
                                                 Utils::RandomRef random) const {
  CheckRange(state.EdgePerm, NEdgePerm, "EdgePerm outside 0..719");
  CheckRange(state.EdgeOrient, NEdgeOrient, "EdgeOrient outside 0..31");
  CheckRange(state.CornerOrient, NCornerOrient, "CornerOrient outside 0..80");
  CheckRange(state.Tips, NTips, "Tips outside 0..80");
  if (desiredLength > MaxLength) throw std::out_of_range("PyraminxSolver: length above 20");
  if (includingTips) desiredLength -= state.UnsolvedTips();
  // No move sequence reaches an odd permutation: searching for one would
  // only exhaust every length up to the limit.
  if (tables_.PrunPerm[static_cast<std::size_t>(state.EdgePerm)] < 0) return std::nullopt;

  std::array<int, MaxLength> solution{};
  int found = -1;
  for (int length = exactLength ? desiredLength : 0; length <= desiredLength; ++length) {
    if (Search(tables_, state.EdgePerm, state.EdgeOrient, state.CornerOrient, 0, length, kNoMove,
               solution, random)) {
      found = length;
      break;
    }
  }
  if (found < 0) return std::nullopt;

  std::string text;
  auto append = [&text](std::string_view token) {
    if (!text.empty()) text += ' ';
    text += token;
  };
  for (int i = 0; i < found; ++i) {
    const int move = inverse ? solution[static_cast<std::size_t>(found - 1 - i)]
                             : solution[static_cast<std::size_t>(i)];
    append((inverse ? InverseMoveToString : MoveToString)[static_cast<std::size_t>(move)]);
  }
  const Corners tips = UnpackCornerOrient(state.Tips);
  for (int i = 0; i < 4; ++i) {
    const int twist = tips[static_cast<std::size_t>(i)];
    if (twist > 0)
      append((inverse ? TipToString
                      : InverseTipToString)[static_cast<std::size_t>(2 * i + twist - 1)]);
  }
  return text;
}

}  // namespace Skarn::Solvers
