#include "twophase/search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>

#include "twophase/coord_cube.h"
#include "twophase/near_goal_filter.h"
#include "twophase/pair_distances.h"
#include "twophase/tools.h"

namespace Tessel {
namespace {

constexpr int kMaxDepth = 30;
constexpr int kMaxDepthPhase2 = 10;
constexpr std::int64_t kTicksPerSecond = 10'000'000;  // 100 ns ticks

using DepthArray = std::array<std::int32_t, kMaxDepth + 1>;

// Everything a solve keeps per depth n; entry n + 1 describes the cube after
// the move chosen at depth n.
struct SearchState {
  DepthArray ax, po;
  DepthArray flip, twist, slice;
  DepthArray URFtoDLF, URtoDF;  // along phase 2
  // The pieces after the first n phase-1 moves, whose coordinates start
  // phase 2.
  std::array<CubieCube, kMaxDepth + 1> cube;
  DepthArray minDistPhase1, minDistPhase2;
  DepthArray sliceParity;  // 2 * FRtoBR + parity, along phase 2
};

// Solves share one state and run one at a time.
std::mutex solveMutex;
SearchState state;

constexpr int kNoAxis = -10;  // before the first move: nothing is blocked

bool IsUpOrDownAxis(int axis) { return axis == 0 || axis == 3; }
// Keeps the same face twice, and U after D (R after L, F after B), out.
bool Blocked(int previousAxis, int axis) {
  return previousAxis == axis || previousAxis == axis + 3;
}
int MoveIndex(int axis, int power) { return 3 * axis + power - 1; }

// The coordinates one move from each phase's goal. A child that must reach
// the goal in one more move is judged by its exact distance, read off these
// short lists, in place of the pruning tables: it cuts only children that
// cannot reach the goal in time, and saves the table reads on the level
// where they are most numerous.
struct Coordinates {
  std::int16_t a, b, c;
  bool operator==(const Coordinates&) const = default;
};

template <std::size_t Moves>
struct OneMoveFromGoal {
  std::array<Coordinates, Moves> near{};
  std::size_t count = 0;
  void Add(Coordinates c) {
    if (c == Coordinates{0, 0, 0}) return;
    for (std::size_t i = 0; i < count; ++i) {
      if (near[i] == c) return;
    }
    near[count++] = c;
  }
  // 0 at the goal, 1 one move from it, else 2 ("further").
  int Distance(Coordinates c) const {
    if (c == Coordinates{0, 0, 0}) return 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (near[i] == c) return 1;
    }
    return 2;
  }
};

// Phase 1: (twist, flip, slice); phase 2: (corners, edges, slice-parity).
const OneMoveFromGoal<CoordCube::N_MOVE>& NearSubgroup() {
  static const auto near = [] {
    OneMoveFromGoal<CoordCube::N_MOVE> n;
    for (int m = 0; m < CoordCube::N_MOVE; ++m) {
      n.Add(
          {CoordCube::twistMove[0][m], CoordCube::flipMove[0][m], tessel_twophase_sliceMove[0][m]});
    }
    return n;
  }();
  return near;
}

const OneMoveFromGoal<10>& NearSolved() {
  static const auto near = [] {
    OneMoveFromGoal<10> n;
    for (int k = 0; k < 10; ++k) {
      n.Add({tessel_twophase_URFtoDLF_Move2[0][k], tessel_twophase_URtoDF_Move2[0][k],
             tessel_twophase_sliceParityMove2[0][k]});
    }
    return n;
  }();
  return near;
}

// The eighteen moves as cubes: the quarter turns of each axis, once, twice
// and three times.
const std::array<CubieCube, CoordCube::N_MOVE>& TurnCubes() {
  static const auto turns = [] {
    std::array<CubieCube, CoordCube::N_MOVE> t;
    for (int axis = 0; axis < 6; ++axis) {
      CubieCube turned;
      for (int power = 1; power <= 3; ++power) {
        turned.cornerMultiply(CubieCube::moveCube[axis]);
        turned.edgeMultiply(CubieCube::moveCube[axis]);
        t[3 * axis + power - 1] = turned;
      }
    }
    return t;
  }();
  return turns;
}

// The search as a depth-first recursion: at each depth the axes in
// increasing order, skipping those the move-order rule forbids, and for each
// axis its powers in increasing order; a child is entered when the moves
// left exceed its bound. This visits the nodes of the iterative
// formulation in the same order, with its time checks in the same places:
// when a depth has run through its last axis.
class Solver {
 public:
  Solver(SearchState& s, std::int32_t maxDepth, std::int64_t timeOut, const std::stop_token& stop,
         const base::MonotonicClock& clock)
      : s_(s), maxDepth_(maxDepth), stop_(stop), clock_(clock) {
    // Saturated at both ends: a limit beyond the range is as good as none,
    // and one below it has passed already.
    using Limits = std::numeric_limits<std::int64_t>;
    timeLimitTicks_ = timeOut > Limits::max() / kTicksPerSecond   ? Limits::max()
                      : timeOut < Limits::min() / kTicksPerSecond ? Limits::min()
                                                                  : timeOut * kTicksPerSecond;
  }

  void Start(const CubieCube& cube) {
    s_.po[0] = 0;
    s_.ax[0] = 0;
    s_.flip[0] = cube.getFlip();
    s_.twist[0] = cube.getTwist();
    s_.slice[0] = cube.getFRtoBR() / 24;
    s_.cube[0] = cube;
    s_.minDistPhase1[1] = 1;
    startTicks_ = Ticks();
  }

  MoveList Run() {
    for (depthPhase1_ = 1;; ++depthPhase1_) {
      const int found = Phase1(0);
      if (found >= 0) return solutionToList(found);
      if (found == kTimedOut || depthPhase1_ >= maxDepth_) return {};
    }
  }

 private:
  static constexpr int kNotFound = -1;
  static constexpr int kTimedOut = -2;

  std::int64_t Ticks() const { return clock_.NowNanos() / 100; }
  bool OutOfTime() const {
    return stop_.stop_requested() || Ticks() - startTicks_ > timeLimitTicks_;
  }

  // The solution length, kNotFound once depth n is exhausted, or kTimedOut.
  int Phase1(int n) {
    auto& ax = s_.ax;
    auto& po = s_.po;
    const bool last = n == depthPhase1_ - 1;
    const int room = depthPhase1_ - n;
    const auto& flipRow = CoordCube::flipMove[s_.flip[n]];
    const auto& twistRow = CoordCube::twistMove[s_.twist[n]];
    const auto& sliceRow = tessel_twophase_sliceMove[s_.slice[n]];
    const int previousAxis = n > 0 ? ax[n - 1] : kNoAxis;
    std::array<std::int8_t, CoordCube::N_MOVE> bounds;
    ChildBounds(flipRow, twistRow, sliceRow, room, previousAxis, bounds);
    for (int axis = 0; axis < 6; ++axis) {
      if (Blocked(previousAxis, axis)) continue;
      ax[n] = axis;
      for (int power = 1; power <= 3; ++power) {
        po[n] = power;
        piecesValid_ = std::min(piecesValid_, n);
        const int m = MoveIndex(axis, power);
        int bound = bounds[m];
        if (bound == 0 && n >= depthPhase1_ - 5) {
          // Already in the subgroup: no more phase-1 moves on this line.
          bound = 10;
          if (last) {
            const int total = totalDepth(depthPhase1_);
            if (total >= 0 &&
                (total == depthPhase1_ || !Blocked(ax[depthPhase1_ - 1], ax[depthPhase1_]))) {
              return total;
            }
          }
        }
        if (room > bound) {
          s_.flip[n + 1] = flipRow[m];
          s_.twist[n + 1] = twistRow[m];
          s_.slice[n + 1] = sliceRow[m];
          s_.minDistPhase1[n + 1] = bound;
          const int found = Phase1(n + 1);
          if (found != kNotFound) return found;
        }
      }
    }
    return TimeToCheck() && OutOfTime() ? kTimedOut : kNotFound;
  }

  // The clock is read on every kCheckEvery-th exhausted node: a reading
  // costs more than judging a node. Only a time-out's moment moves with it;
  // a time-out gives the empty answer whenever it comes.
  static constexpr int kCheckEvery = 64;
  bool TimeToCheck() {
    if (--untilCheck_ > 0) return false;
    untilCheck_ = kCheckEvery;
    return true;
  }

  // The bounds of the children on the axes not blocked after previousAxis.
  // Only a bound's comparison with `room` (>= 1) and with 0 matters. On the
  // last level (room 1) that leaves "is it 0", and a phase-1 bound is 0
  // exactly when twist, flip and slice are, so no table is read there; one
  // level up the exact distance comes from the short list of coordinates
  // one move from the subgroup.
  using Row = std::int16_t[CoordCube::N_MOVE];
  static void ChildBounds(const Row& flipRow, const Row& twistRow, const Row& sliceRow, int room,
                          int previousAxis, std::array<std::int8_t, CoordCube::N_MOVE>& bounds) {
    if (room == 1) {
      for (int m = 0; m < CoordCube::N_MOVE; ++m) {
        bounds[m] = (flipRow[m] | twistRow[m] | sliceRow[m]) == 0 ? 0 : 1;
      }
      return;
    }
    if (room == 2) {
      const auto& near = NearSubgroup();
      for (int m = 0; m < CoordCube::N_MOVE; ++m) {
        bounds[m] = static_cast<std::int8_t>(near.Distance({twistRow[m], flipRow[m], sliceRow[m]}));
      }
      return;
    }
    // Further up, three admissible tables judge: the slice-twist, slice-flip
    // and twist-flip distances. The twist-flip one only cuts children that
    // cannot reach the subgroup in the moves left, so the surviving nodes
    // and their order stay those of the two-table search. Since a bound is
    // only compared with the room left, a child that the twist-flip distance
    // alone cuts needs no other read; it cuts most. Each pass issues its
    // reads without a branch between them, so their cache misses overlap.
    ForAllowedMoves(previousAxis, [&](int m) {
      bounds[m] = static_cast<std::int8_t>(PairDistance::TwistFlip(twistRow[m], flipRow[m]));
    });
    // A child the three tables leave is cut still when the near-subgroup
    // filter for its room proves it further away.
    const bool filtered = room - 1 <= NearGoalFilter::kPhase1.lastLimit;
    ForAllowedMoves(previousAxis, [&](int m) {
      if (bounds[m] >= room) return;
      const int a = PairDistance::SliceTwist(sliceRow[m], twistRow[m]);
      const int b = PairDistance::SliceFlip(sliceRow[m], flipRow[m]);
      int bound = std::max({static_cast<int>(bounds[m]), a, b});
      if (filtered && bound < room &&
          !NearGoalFilter::Phase1MayBeWithin(room - 1, twistRow[m], flipRow[m], sliceRow[m])) {
        bound = room;
      }
      bounds[m] = static_cast<std::int8_t>(bound);
    });
  }

  // True when the filter proves the phase-2 state further than `moves`.
  static bool ProvedBeyond2(int moves, int URFtoDLF, int URtoDF, int sliceParity) {
    return moves >= NearGoalFilter::kPhase2.firstLimit &&
           moves <= NearGoalFilter::kPhase2.lastLimit &&
           !NearGoalFilter::Phase2MayBeWithin(moves, URFtoDLF, URtoDF, sliceParity);
  }

  template <typename Visit>
  static void ForAllowedMoves(int previousAxis, Visit visit) {
    for (int axis = 0; axis < 6; ++axis) {
      if (Blocked(previousAxis, axis)) continue;
      for (int power = 1; power <= 3; ++power) visit(MoveIndex(axis, power));
    }
  }

  // Phase 2 for the d phase-1 moves in ax/po: the total length, or -1.
  int totalDepth(int d) {
    const int maxDepthPhase2 = std::min(kMaxDepthPhase2, maxDepth_ - d);
    // The pieces along the path are kept from the last call up to the first
    // move that has changed since. Phase 2 starts from their coordinates:
    // computing those from the pieces reads no table, where following them
    // move by move read large ones at random.
    for (int i = piecesValid_; i < d; ++i) {
      const CubieCube& turn = TurnCubes()[MoveIndex(s_.ax[i], s_.po[i])];
      s_.cube[i + 1] = s_.cube[i];
      s_.cube[i + 1].cornerMultiply(turn);
      s_.cube[i + 1].edgeMultiply(turn);
    }
    piecesValid_ = d;
    const CubieCube& pieces = s_.cube[d];
    s_.URFtoDLF[d] = pieces.getURFtoDLF();
    // In the subgroup FRtoBR < 24, so these are phase-2 coordinates.
    const int sliceParity = 2 * pieces.getFRtoBR() + pieces.cornerParity();
    const int d1 = PairDistance::Corners(s_.URFtoDLF[d], sliceParity);
    if (d1 > maxDepthPhase2) return -1;
    s_.URtoDF[d] = pieces.getURtoDF();
    const int d2 = PairDistance::Edges(s_.URtoDF[d], sliceParity);
    if (d2 > maxDepthPhase2) return -1;
    if ((s_.minDistPhase2[d] = std::max(d1, d2)) == 0) return d;

    s_.sliceParity[d] = sliceParity;
    // Depths below the bound cannot succeed: every child's bound is at
    // least the root's less one, so none would be entered.
    // A depth the filter proves too short is one the search would exhaust.
    for (int depthPhase2 = s_.minDistPhase2[d];; ++depthPhase2) {
      if (!ProvedBeyond2(depthPhase2, s_.URFtoDLF[d], s_.URtoDF[d], sliceParity) &&
          Phase2(d, d, d + depthPhase2)) {
        return d + depthPhase2;
      }
      if (depthPhase2 >= maxDepthPhase2) return -1;
    }
  }

  // True when a move sequence from depth n reaches the solved cube within
  // `end` moves in all.
  bool Phase2(int n, int d, int end) {
    auto& ax = s_.ax;
    auto& po = s_.po;
    const int room = end - n;
    const auto& cornerRow = tessel_twophase_URFtoDLF_Move2[s_.URFtoDLF[n]];
    const auto& edgeRow = tessel_twophase_URtoDF_Move2[s_.URtoDF[n]];
    const auto& spRow = tessel_twophase_sliceParityMove2[s_.sliceParity[n]];
    const int previousAxis = n > d ? ax[n - 1] : kNoAxis;
    std::array<std::int8_t, kPhase2MoveCount> bounds;
    ChildBounds2(cornerRow, edgeRow, spRow, room, previousAxis, bounds);
    for (int axis = 0; axis < 6; ++axis) {
      if (Blocked(previousAxis, axis)) continue;
      ax[n] = axis;
      const bool upDown = IsUpOrDownAxis(axis);
      for (int power = upDown ? 1 : 2; power <= 3; power += upDown ? 1 : 2) {
        po[n] = power;
        const int k = CoordCube::phase2Move[MoveIndex(axis, power)];
        const int bound = bounds[k];
        if (bound == 0) return true;
        if (room > bound) {
          s_.URFtoDLF[n + 1] = cornerRow[k];
          s_.URtoDF[n + 1] = edgeRow[k];
          s_.sliceParity[n + 1] = spRow[k];
          s_.minDistPhase2[n + 1] = bound;
          if (Phase2(n + 1, d, end)) return true;
        }
      }
    }
    return false;
  }

  // As ChildBounds, for the phase-2 children. The phase-2 rows give the
  // index (24 * x + FRtoBR) * 2 + parity as 48 * x + sp.
  static constexpr int kPhase2MoveCount = 10;
  using Row2 = std::int16_t[kPhase2MoveCount];
  static void ChildBounds2(const Row2& cornerRow, const Row2& edgeRow, const Row2& spRow, int room,
                           int previousAxis, std::array<std::int8_t, kPhase2MoveCount>& bounds) {
    if (room == 1) {
      for (int k = 0; k < kPhase2MoveCount; ++k) {
        bounds[k] = (cornerRow[k] | edgeRow[k] | spRow[k]) == 0 ? 0 : 1;
      }
      return;
    }
    if (room == 2) {
      const auto& near = NearSolved();
      for (int k = 0; k < kPhase2MoveCount; ++k) {
        bounds[k] = static_cast<std::int8_t>(near.Distance({cornerRow[k], edgeRow[k], spRow[k]}));
      }
      return;
    }
    // The edge table cuts most children; the corner table is read for the
    // rest only, in a second pass.
    ForAllowedPhase2Moves(previousAxis, [&](int k) {
      bounds[k] = static_cast<std::int8_t>(PairDistance::Edges(edgeRow[k], spRow[k]));
    });
    ForAllowedPhase2Moves(previousAxis, [&](int k) {
      if (bounds[k] >= room) return;
      int bound =
          std::max(static_cast<int>(bounds[k]), PairDistance::Corners(cornerRow[k], spRow[k]));
      if (bound < room && ProvedBeyond2(room - 1, cornerRow[k], edgeRow[k], spRow[k])) bound = room;
      bounds[k] = static_cast<std::int8_t>(bound);
    });
  }

  template <typename Visit>
  static void ForAllowedPhase2Moves(int previousAxis, Visit visit) {
    for (int k = 0; k < kPhase2MoveCount; ++k) {
      if (!Blocked(previousAxis, CoordCube::phase2Moves[k] / 3)) visit(k);
    }
  }

  MoveList solutionToList(int length) const {
    static constexpr char kUpper[] = "URFDLB";
    static constexpr char kLower[] = "urfdlb";
    MoveList moves;
    moves.reserve(2 * length);
    for (int i = 0; i < length; ++i) {
      const int axis = s_.ax[i];
      if (s_.po[i] == 3) {
        moves.push_back(kLower[axis]);
        continue;
      }
      moves.push_back(kUpper[axis]);
      if (s_.po[i] == 2) moves.push_back(kUpper[axis]);
    }
    return moves;
  }

  SearchState& s_;
  const std::int32_t maxDepth_;
  const std::stop_token& stop_;
  const base::MonotonicClock& clock_;
  std::int64_t timeLimitTicks_ = 0;
  std::int64_t startTicks_ = 0;
  int depthPhase1_ = 1;
  int untilCheck_ = 1;  // the first exhausted node reads the clock
  // Entries 0..n of the pieces along the phase-1 path are those after its
  // first n moves.
  int piecesValid_ = 0;
};

}  // namespace

MoveList Search::solution(std::string_view facelets, std::int32_t maxDepth, std::int64_t timeOut,
                          bool useSeparator) {
  return solution(facelets, maxDepth, timeOut, useSeparator, std::stop_token{},
                  base::DefaultClock());
}

MoveList Search::solution(std::string_view facelets, std::int32_t maxDepth, std::int64_t timeOut,
                          bool useSeparator, std::stop_token stop) {
  return solution(facelets, maxDepth, timeOut, useSeparator, std::move(stop), base::DefaultClock());
}

MoveList Search::solution(std::string_view facelets, std::int32_t maxDepth, std::int64_t timeOut,
                          bool /*useSeparator*/, std::stop_token stop,
                          const base::MonotonicClock& clock) {
  const std::lock_guard lock(solveMutex);
  if (maxDepth < 0 || maxDepth > kMaxDepth) return {};
  const auto cube = Tools::readCube(facelets);
  if (!cube) return {};
  Solver solver(state, maxDepth, timeOut, stop, clock);
  // The start time is taken here, after the checks and the first table use.
  solver.Start(*cube);
  return solver.Run();
}

}  // namespace Tessel
