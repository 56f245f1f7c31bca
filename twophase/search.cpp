#include "twophase/search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>

#include "twophase/coord_cube.h"
#include "twophase/tools.h"

namespace Tessel {
namespace {

constexpr int kMaxDepth = 30;
constexpr std::int64_t kTicksPerSecond = 10'000'000;  // 100 ns ticks

using DepthArray = std::array<std::int32_t, kMaxDepth + 1>;

// Everything a solve keeps per depth n; entry n + 1 describes the cube after
// the move chosen at depth n.
struct SearchState {
  DepthArray ax, po;
  DepthArray flip, twist, slice;
  DepthArray parity, URFtoDLF, FRtoBR, URtoUL, UBtoDF, URtoDF;
  DepthArray minDistPhase1, minDistPhase2;
};

// Solves share one state and run one at a time.
std::mutex solveMutex;
SearchState state;

bool IsUpOrDownAxis(int axis) { return axis == 0 || axis == 3; }
// The rule that keeps the same face twice, or U after D (and so on), out.
bool Blocked(int previousAxis, int axis) {
  return previousAxis == axis || previousAxis == axis + 3;
}
int MoveIndex(int axis, int power) { return 3 * axis + power - 1; }

int Prune(const std::uint8_t* table, std::int32_t index) {
  return CoordCube::getPruning(table, index);
}

class Solver {
 public:
  Solver(SearchState& s, std::int32_t maxDepth, std::int64_t timeOut, const std::stop_token& stop,
         const base::MonotonicClock& clock)
      : s_(s), maxDepth_(maxDepth), stop_(stop), clock_(clock) {
    timeLimitTicks_ = timeOut > std::numeric_limits<std::int64_t>::max() / kTicksPerSecond
                          ? std::numeric_limits<std::int64_t>::max()
                          : timeOut * kTicksPerSecond;
  }

  void Start(const CoordCube& c) {
    s_.po[0] = 0;
    s_.ax[0] = 0;
    s_.flip[0] = c.flip;
    s_.twist[0] = c.twist;
    s_.parity[0] = c.parity;
    s_.slice[0] = c.FRtoBR / 24;
    s_.URFtoDLF[0] = c.URFtoDLF;
    s_.FRtoBR[0] = c.FRtoBR;
    s_.URtoUL[0] = c.URtoUL;
    s_.UBtoDF[0] = c.UBtoDF;
    s_.minDistPhase1[1] = 1;
    startTicks_ = Ticks();
  }

  MoveList Run();

 private:
  std::int64_t Ticks() const { return clock_.NowNanos() / 100; }
  bool OutOfTime() const {
    return stop_.stop_requested() || Ticks() - startTicks_ > timeLimitTicks_;
  }
  int totalDepth(int depthPhase1);
  MoveList solutionToList(int length) const;

  SearchState& s_;
  const std::int32_t maxDepth_;
  const std::stop_token& stop_;
  const base::MonotonicClock& clock_;
  std::int64_t timeLimitTicks_ = 0;
  std::int64_t startTicks_ = 0;
};

MoveList Solver::Run() {
  auto& ax = s_.ax;
  auto& po = s_.po;
  int depthPhase1 = 1;
  int n = 0;
  bool busy = false;
  for (;;) {
    do {
      if (depthPhase1 - n > s_.minDistPhase1[n + 1] && !busy) {
        const int axis = IsUpOrDownAxis(ax[n]) ? 1 : 0;
        ax[++n] = axis;
        po[n] = 1;
        busy = false;
      } else if (++po[n] > 3) {
        do {
          if (++ax[n] > 5) {
            if (OutOfTime()) return {};
            if (n == 0) {
              if (depthPhase1 >= maxDepth_) return {};
              ++depthPhase1;
              ax[n] = 0;
              po[n] = 1;
              busy = false;
              break;
            }
            --n;
            busy = true;
            break;
          }
          po[n] = 1;
          busy = false;
        } while (n != 0 && Blocked(ax[n - 1], ax[n]));
      } else {
        busy = false;
      }
    } while (busy);

    const int m = MoveIndex(ax[n], po[n]);
    s_.flip[n + 1] = CoordCube::flipMove[s_.flip[n]][m];
    s_.twist[n + 1] = CoordCube::twistMove[s_.twist[n]][m];
    s_.slice[n + 1] = CoordCube::FRtoBR_Move[s_.slice[n] * 24][m] / 24;
    s_.minDistPhase1[n + 1] =
        std::max(Prune(CoordCube::Slice_Flip_Prun, 495 * s_.flip[n + 1] + s_.slice[n + 1]),
                 Prune(CoordCube::Slice_Twist_Prun, 495 * s_.twist[n + 1] + s_.slice[n + 1]));

    if (s_.minDistPhase1[n + 1] == 0 && n >= depthPhase1 - 5) {
      // Already in the subgroup: no more phase-1 moves on this line.
      s_.minDistPhase1[n + 1] = 10;
      if (n == depthPhase1 - 1) {
        const int total = totalDepth(depthPhase1);
        if (total >= 0 &&
            (total == depthPhase1 || !Blocked(ax[depthPhase1 - 1], ax[depthPhase1]))) {
          return solutionToList(total);
        }
      }
    }
  }
}

int Solver::totalDepth(int depthPhase1) {
  auto& ax = s_.ax;
  auto& po = s_.po;
  const int d = depthPhase1;
  const int maxDepthPhase2 = std::min(10, maxDepth_ - d);
  for (int i = 0; i < d; ++i) {
    const int m = MoveIndex(ax[i], po[i]);
    s_.URFtoDLF[i + 1] = CoordCube::URFtoDLF_Move[s_.URFtoDLF[i]][m];
    s_.FRtoBR[i + 1] = CoordCube::FRtoBR_Move[s_.FRtoBR[i]][m];
    s_.parity[i + 1] = CoordCube::parityMove[s_.parity[i]][m];
  }
  const int d1 = Prune(CoordCube::Slice_URFtoDLF_Parity_Prun,
                       (24 * s_.URFtoDLF[d] + s_.FRtoBR[d]) * 2 + s_.parity[d]);
  if (d1 > maxDepthPhase2) return -1;
  for (int i = 0; i < d; ++i) {
    const int m = MoveIndex(ax[i], po[i]);
    s_.URtoUL[i + 1] = CoordCube::URtoUL_Move[s_.URtoUL[i]][m];
    s_.UBtoDF[i + 1] = CoordCube::UBtoDF_Move[s_.UBtoDF[i]][m];
  }
  s_.URtoDF[d] = CoordCube::MergeURtoULandUBtoDF[s_.URtoUL[d]][s_.UBtoDF[d]];
  const int d2 = Prune(CoordCube::Slice_URtoDF_Parity_Prun,
                       (24 * s_.URtoDF[d] + s_.FRtoBR[d]) * 2 + s_.parity[d]);
  if (d2 > maxDepthPhase2) return -1;
  if ((s_.minDistPhase2[d] = std::max(d1, d2)) == 0) return d;

  int depthPhase2 = 1;
  int n = d;
  bool busy = false;
  po[d] = 0;
  ax[d] = 0;
  s_.minDistPhase2[n + 1] = 1;
  do {
    do {
      if (d + depthPhase2 - n > s_.minDistPhase2[n + 1] && !busy) {
        if (IsUpOrDownAxis(ax[n])) {
          ax[++n] = 1;
          po[n] = 2;
        } else {
          ax[++n] = 0;
          po[n] = 1;
        }
      } else if ((po[n] += IsUpOrDownAxis(ax[n]) ? 1 : 2) > 3) {
        do {
          if (++ax[n] > 5) {
            if (n == d) {
              if (depthPhase2 >= maxDepthPhase2) return -1;
              ++depthPhase2;
              ax[n] = 0;
              po[n] = 1;
              busy = false;
              break;
            }
            --n;
            busy = true;
            break;
          }
          po[n] = IsUpOrDownAxis(ax[n]) ? 1 : 2;
          busy = false;
        } while (n != d && Blocked(ax[n - 1], ax[n]));
      } else {
        busy = false;
      }
    } while (busy);

    const int m = MoveIndex(ax[n], po[n]);
    s_.URFtoDLF[n + 1] = CoordCube::URFtoDLF_Move[s_.URFtoDLF[n]][m];
    s_.FRtoBR[n + 1] = CoordCube::FRtoBR_Move[s_.FRtoBR[n]][m];
    s_.parity[n + 1] = CoordCube::parityMove[s_.parity[n]][m];
    s_.URtoDF[n + 1] = CoordCube::URtoDF_Move[s_.URtoDF[n]][m];
    s_.minDistPhase2[n + 1] = std::max(
        Prune(CoordCube::Slice_URtoDF_Parity_Prun,
              (24 * s_.URtoDF[n + 1] + s_.FRtoBR[n + 1]) * 2 + s_.parity[n + 1]),
        Prune(CoordCube::Slice_URFtoDLF_Parity_Prun,
              (24 * s_.URFtoDLF[n + 1] + s_.FRtoBR[n + 1]) * 2 + s_.parity[n + 1]));
  } while (s_.minDistPhase2[n + 1] != 0);
  return d + depthPhase2;
}

MoveList Solver::solutionToList(int length) const {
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

}  // namespace

MoveList Search::solution(std::string_view facelets, std::int32_t maxDepth, std::int64_t timeOut,
                          bool useSeparator) {
  return solution(facelets, maxDepth, timeOut, useSeparator, std::stop_token{},
                  base::DefaultClock());
}

MoveList Search::solution(std::string_view facelets, std::int32_t maxDepth, std::int64_t timeOut,
                          bool useSeparator, std::stop_token stop) {
  return solution(facelets, maxDepth, timeOut, useSeparator, std::move(stop),
                  base::DefaultClock());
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
  solver.Start(CoordCube(*cube));
  return solver.Run();
}

}  // namespace Tessel
