#include "scramble/solvers/skewb_solver.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scramble/utils/built_once.h"

namespace Skarn::Solvers {
namespace {

using Tables = SkewbSolver::Tables;

constexpr int kNoMove = -1;
constexpr int kCornerPlaces = 12;

// x takes y's value, y takes z's, z takes x's old one, each raised by `add`
// (mod 3 where the caller reduces).
struct ThreeCycle {
  std::size_t x, y, z;
};

void CycleTaking(std::span<int> values, const ThreeCycle& c, int add) {
  const int oldX = values[c.x];
  values[c.x] = values[c.y] + add;
  values[c.y] = values[c.z] + add;
  values[c.z] = oldX + add;
}

// The centres each move cycles, and the free corners' twists.
constexpr std::array<ThreeCycle, SkewbSolver::NMoves> kCentreCycles{
    {{0, 1, 3}, {0, 4, 2}, {1, 2, 5}, {3, 5, 4}}};
constexpr std::array<ThreeCycle, SkewbSolver::NMoves> kFreeTwistCycles{
    {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}};

// Breadth-first over each move applied once and twice; every entry of
// either coordinate lies within six such steps.
template <std::size_t N>
void InitPrun(std::array<std::int8_t, N>& prun,
              const std::array<std::array<std::uint16_t, SkewbSolver::NMoves>, N>& move) {
  constexpr int kPasses = 6;
  prun.fill(-1);
  prun[0] = 0;
  for (int depth = 0; depth < kPasses; ++depth) {
    for (std::size_t i = 0; i < N; ++i) {
      if (prun[i] != depth) continue;
      for (std::size_t m = 0; m < SkewbSolver::NMoves; ++m) {
        std::size_t j = i;
        for (int times = 0; times < 2; ++times) {
          j = move[j][m];
          if (prun[j] == -1) prun[j] = static_cast<std::int8_t>(depth + 1);
        }
      }
    }
  }
}

void CheckRange(int value, int limit, const char* what) {
  if (value < 0 || value >= limit) throw std::out_of_range(std::string("SkewbSolver: ") + what);
}

}  // namespace

bool SkewbSolver::SkewbSolverState::IsSolvable() const {
  int fixedTwist = 0;
  for (int t = Twst, i = 0; i < 4; ++i, t /= 3) fixedTwist += t % 3;
  return Ori[static_cast<std::size_t>(Perm % kCornerPlaces)] == fixedTwist % 3;
}

int SkewbSolver::Getpermmv(int index, int move) {
  CheckRange(index, NPerm, "Perm outside 0..4319");
  CheckRange(move, NMoves, "move outside 0..3");
  std::array<int, 6> centres{};
  std::vector<int> left{0, 1, 2, 3, 4, 5};
  int code = index / kCornerPlaces;
  int digitSum = 0;
  for (int i = 0; i < 5; ++i) {
    const int weight = Fact[static_cast<std::size_t>(5 - i)];
    const int digit = code / weight;
    code %= weight;
    digitSum += digit;
    centres[static_cast<std::size_t>(i)] = left[static_cast<std::size_t>(digit)];
    left.erase(left.begin() + digit);
  }
  centres[5] = left[0];
  if (digitSum % 2 != 0) std::swap(centres[4], centres[5]);

  CycleTaking(centres, kCentreCycles[static_cast<std::size_t>(move)], 0);

  int packed = 0;
  unsigned taken = 0;
  for (int i = 0; i < 4; ++i) {
    const int centre = centres[static_cast<std::size_t>(i)];
    int digit = 0;
    for (int v = 0; v < centre; ++v) digit += (taken >> v & 1u) == 0 ? 1 : 0;
    packed = packed * (6 - i) + digit;
    taken |= 1u << centre;
  }
  return packed * kCornerPlaces + Cornerpermmv[static_cast<std::size_t>(index % kCornerPlaces)]
                                              [static_cast<std::size_t>(move)];
}

int SkewbSolver::Gettwstmv(int index, int move) {
  CheckRange(index, NTwst, "Twst outside 0..2186");
  CheckRange(move, NMoves, "move outside 0..3");
  std::array<int, 4> fixed{};
  std::array<int, 4> free{};
  int code = index;
  for (int& f : fixed) {
    f = code % 3;
    code /= 3;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    free[i] = code % 3;
    code /= 3;
  }
  free[3] = (6 - free[0] - free[1] - free[2]) % 3;

  fixed[static_cast<std::size_t>(move)] = (fixed[static_cast<std::size_t>(move)] + 1) % 3;
  CycleTaking(free, kFreeTwistCycles[static_cast<std::size_t>(move)], 2);

  int packed = 0;
  for (std::size_t i = 3; i-- > 0;) packed = packed * 3 + free[i] % 3;
  for (std::size_t i = 4; i-- > 0;) packed = packed * 3 + fixed[i];
  return packed;
}

std::unique_ptr<Tables> Tables::Build() {
  auto t = std::make_unique<Tables>();
  for (int p = 0; p < NPerm; ++p) {
    for (int m = 0; m < NMoves; ++m) {
      t->Permmv[static_cast<std::size_t>(p)][static_cast<std::size_t>(m)] =
          static_cast<std::uint16_t>(Getpermmv(p, m));
    }
  }
  for (int w = 0; w < NTwst; ++w) {
    for (int m = 0; m < NMoves; ++m) {
      t->Twstmv[static_cast<std::size_t>(w)][static_cast<std::size_t>(m)] =
          static_cast<std::uint16_t>(Gettwstmv(w, m));
    }
  }
  InitPrun(t->Permprun, t->Permmv);
  InitPrun(t->Twstprun, t->Twstmv);
  return t;
}

const Tables& SkewbSolver::GetTables() { return Utils::BuiltOnce<Tables>(); }

SkewbSolver::SkewbSolver() : tables_(GetTables()) {}

SkewbSolver::SkewbSolverState SkewbSolver::RandomState(Utils::RandomRef random) const {
  SkewbSolverState state;
  state.Perm = static_cast<int>(random.Next(NPerm));
  do {
    state.Twst = static_cast<int>(random.Next(NTwst));
  } while (!state.IsSolvable());
  return state;
}

bool SkewbSolver::Search(int depth, int perm, int twst, int maxl, int lastMove,
                         std::array<int, MaxSolutionLength>& solution, Utils::RandomRef random) {
  if (maxl == 0) {
    _solutionLength = depth;
    return perm == 0 && twst == 0;
  }
  if (tables_.Permprun[static_cast<std::size_t>(perm)] > maxl ||
      tables_.Twstprun[static_cast<std::size_t>(twst)] > maxl) {
    return false;
  }
  const int start = static_cast<int>(random.Next(NMoves));
  for (int k = 0; k < NMoves; ++k) {
    const int m = (start + k) % NMoves;
    if (m == lastMove) continue;
    const auto move = static_cast<std::size_t>(m);
    int p = perm;
    int t = twst;
    for (int twice = 0; twice < 2; ++twice) {
      p = tables_.Permmv[static_cast<std::size_t>(p)][move];
      t = tables_.Twstmv[static_cast<std::size_t>(t)][move];
      if (Search(depth + 1, p, t, maxl - 1, m, solution, random)) {
        solution[static_cast<std::size_t>(depth)] = 2 * m + twice;
        return true;
      }
    }
  }
  return false;
}

std::optional<std::string> SkewbSolver::SolveIn(const SkewbSolverState& state, int length,
                                                Utils::RandomRef random) {
  CheckRange(state.Perm, NPerm, "Perm outside 0..4319");
  CheckRange(state.Twst, NTwst, "Twst outside 0..2186");
  if (length > MaxSolutionLength) throw std::out_of_range("SkewbSolver: length above 12");
  std::array<int, MaxSolutionLength> solution{};
  if (!Search(0, state.Perm, state.Twst, length, kNoMove, solution, random)) return std::nullopt;
  return GetSolution(
      std::span<const int>(solution.data(), static_cast<std::size_t>(_solutionLength)));
}

std::optional<std::string> SkewbSolver::GenerateExactly(const SkewbSolverState& state, int length,
                                                        Utils::RandomRef random) {
  return SolveIn(state, length, random);
}

std::string SkewbSolver::GetSolution(std::span<const int> solution) {
  std::array<std::string_view, NMoves> names{"L", "R", "B", "U"};
  std::string text;
  for (const int v : solution) {
    CheckRange(v, 2 * NMoves, "recorded move outside 0..7");
    const auto axis = static_cast<std::size_t>(v / 2);
    const bool twice = v % 2 != 0;
    if (axis == 2) {
      // The turn about this axis renames the other three.
      for (int r = twice ? 2 : 1; r > 0; --r) {
        const std::string_view old0 = names[0];
        names[0] = names[1];
        names[1] = names[3];
        names[3] = old0;
      }
    }
    if (!text.empty()) text += ' ';
    text += names[axis];
    if (twice) text += '\'';
  }
  return text;
}

}  // namespace Skarn::Solvers
