// The two-phase search as a plain transcription: the iterative form, the
// full-size tables and no shortcuts. Tests and benchmarks hold the library's
// search against it; it visits the same nodes in the same order.

#include "twophase/plain/plain_search.h"

#include <algorithm>
#include <array>

#include "twophase/coord_cube.h"

namespace Tessel::Plain {
namespace {

class Transcription {
 public:
  Transcription(const CubieCube& cube, int maxDepth) : maxDepth_(maxDepth) {
    const CoordCube c(cube);
    po[0] = 0;
    ax[0] = 0;
    flip[0] = c.flip;
    twist[0] = c.twist;
    parity[0] = c.parity;
    slice[0] = c.FRtoBR / 24;
    URFtoDLF[0] = c.URFtoDLF;
    FRtoBR[0] = c.FRtoBR;
    URtoUL[0] = c.URtoUL;
    UBtoDF[0] = c.UBtoDF;
    minDistPhase1[1] = 1;
  }

  std::string Solve() {
    int depthPhase1 = 1, n = 0;
    bool busy = false;
    for (;;) {
      do {
        if (depthPhase1 - n > minDistPhase1[n + 1] && !busy) {
          ax[n + 1] = (ax[n] == 0 || ax[n] == 3) ? 1 : 0;
          ++n;
          po[n] = 1;
          busy = false;
        } else if (++po[n] > 3) {
          do {
            if (++ax[n] > 5) {
              if (n == 0) {
                if (depthPhase1 >= maxDepth_) return "";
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
          } while (n != 0 && (ax[n - 1] == ax[n] || ax[n - 1] - 3 == ax[n]));
        } else {
          busy = false;
        }
      } while (busy);

      const int m = 3 * ax[n] + po[n] - 1;
      flip[n + 1] = CoordCube::flipMove[flip[n]][m];
      twist[n + 1] = CoordCube::twistMove[twist[n]][m];
      slice[n + 1] = CoordCube::FRtoBR_Move[slice[n] * 24][m] / 24;
      minDistPhase1[n + 1] = std::max(
          CoordCube::getPruning(CoordCube::Slice_Flip_Prun, 495 * flip[n + 1] + slice[n + 1]),
          CoordCube::getPruning(CoordCube::Slice_Twist_Prun, 495 * twist[n + 1] + slice[n + 1]));
      if (minDistPhase1[n + 1] == 0 && n >= depthPhase1 - 5) {
        minDistPhase1[n + 1] = 10;
        int s;
        if (n == depthPhase1 - 1 && (s = TotalDepth(depthPhase1)) >= 0) {
          if (s == depthPhase1 || (ax[depthPhase1 - 1] != ax[depthPhase1] &&
                                   ax[depthPhase1 - 1] != ax[depthPhase1] + 3)) {
            return Text(s);
          }
        }
      }
    }
  }

 private:
  int TotalDepth(int d) {
    const int maxDepthPhase2 = std::min(10, maxDepth_ - d);
    for (int i = 0; i < d; ++i) {
      const int m = 3 * ax[i] + po[i] - 1;
      URFtoDLF[i + 1] = CoordCube::URFtoDLF_Move[URFtoDLF[i]][m];
      FRtoBR[i + 1] = CoordCube::FRtoBR_Move[FRtoBR[i]][m];
      parity[i + 1] = CoordCube::parityMove[parity[i]][m];
    }
    const int d1 = CoordCube::getPruning(CoordCube::Slice_URFtoDLF_Parity_Prun,
                                         (24 * URFtoDLF[d] + FRtoBR[d]) * 2 + parity[d]);
    if (d1 > maxDepthPhase2) return -1;
    for (int i = 0; i < d; ++i) {
      const int m = 3 * ax[i] + po[i] - 1;
      URtoUL[i + 1] = CoordCube::URtoUL_Move[URtoUL[i]][m];
      UBtoDF[i + 1] = CoordCube::UBtoDF_Move[UBtoDF[i]][m];
    }
    URtoDF[d] = CoordCube::MergeURtoULandUBtoDF[URtoUL[d]][UBtoDF[d]];
    const int d2 = CoordCube::getPruning(CoordCube::Slice_URtoDF_Parity_Prun,
                                         (24 * URtoDF[d] + FRtoBR[d]) * 2 + parity[d]);
    if (d2 > maxDepthPhase2) return -1;
    if ((minDistPhase2[d] = std::max(d1, d2)) == 0) return d;

    int depthPhase2 = 1, n = d;
    bool busy = false;
    po[d] = 0;
    ax[d] = 0;
    minDistPhase2[n + 1] = 1;
    do {
      do {
        if (d + depthPhase2 - n > minDistPhase2[n + 1] && !busy) {
          if (ax[n] == 0 || ax[n] == 3) {
            ax[++n] = 1;
            po[n] = 2;
          } else {
            ax[++n] = 0;
            po[n] = 1;
          }
        } else if ((ax[n] == 0 || ax[n] == 3) ? (++po[n] > 3) : ((po[n] = po[n] + 2) > 3)) {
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
            po[n] = (ax[n] == 0 || ax[n] == 3) ? 1 : 2;
            busy = false;
          } while (n != d && (ax[n - 1] == ax[n] || ax[n - 1] - 3 == ax[n]));
        } else {
          busy = false;
        }
      } while (busy);
      const int m = 3 * ax[n] + po[n] - 1;
      URFtoDLF[n + 1] = CoordCube::URFtoDLF_Move[URFtoDLF[n]][m];
      FRtoBR[n + 1] = CoordCube::FRtoBR_Move[FRtoBR[n]][m];
      parity[n + 1] = CoordCube::parityMove[parity[n]][m];
      URtoDF[n + 1] = CoordCube::URtoDF_Move[URtoDF[n]][m];
      minDistPhase2[n + 1] = std::max(
          CoordCube::getPruning(CoordCube::Slice_URtoDF_Parity_Prun,
                                (24 * URtoDF[n + 1] + FRtoBR[n + 1]) * 2 + parity[n + 1]),
          CoordCube::getPruning(CoordCube::Slice_URFtoDLF_Parity_Prun,
                                (24 * URFtoDLF[n + 1] + FRtoBR[n + 1]) * 2 + parity[n + 1]));
    } while (minDistPhase2[n + 1] != 0);
    return d + depthPhase2;
  }

  std::string Text(int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) {
      const char letter = "URFDLB"[ax[i]];
      if (po[i] == 3) {
        out += static_cast<char>(letter - 'A' + 'a');
      } else {
        out += letter;
        if (po[i] == 2) out += letter;
      }
    }
    return out;
  }

  const int maxDepth_;
  std::array<int, 31> ax{}, po{}, flip{}, twist{}, slice{}, parity{}, URFtoDLF{}, FRtoBR{},
      URtoUL{}, UBtoDF{}, URtoDF{}, minDistPhase1{}, minDistPhase2{};
};

}  // namespace

std::string Solve(const CubieCube& cube, int maxDepth) {
  return Transcription(cube, maxDepth).Solve();
}

}  // namespace Tessel::Plain
