/*
 * Holds a cube as permutation and orientation arrays, and composes, inverts, checks, paints and
 * numbers it. Twist and flip are plain base-3 and base-2 numbers whose last digit is implied. The
 * other coordinates share one scheme: binomial sums number the places of a group, and rotation
 * counts number its order. Getters rotate a local list and leave the cube alone, while setters
 * undo the same steps in reverse, so each pair must change together.
 */
#include "twophase/cubie_cube.h"

#include <algorithm>

namespace Tessel {
namespace {

// 12! = 479001600 is the largest factorial that fits 32 bits, which is just enough for the twelve
// edges.
constexpr std::int32_t Factorial(int k) { return k <= 1 ? 1 : k * Factorial(k - 1); }

template <std::size_t N>
std::int16_t PermutationParity(const std::array<std::uint8_t, N>& perm) {
  // Counts the pairs that stand in the wrong order. The corners after U start 3, 0, 1, 2, which
  // makes three such pairs and parity 1.
  int s = 0;
  for (int i = N - 1; i > 0; --i) {
    for (int j = i - 1; j >= 0; --j) {
      if (perm[j] > perm[i]) ++s;
    }
  }
  return static_cast<std::int16_t>(s % 2);
}

// Scratch list for the order part of a coordinate; groups have up to 12.
using PieceList = std::array<std::uint8_t, 12>;

// Number of left rotations of list[0..j] until slot j holds `want`; done.
int RotationsUntil(PieceList& list, int j, int want) {
  // `want` must be somewhere in list[0..j], or the loop would not end. The result then lies in
  // 0..j.
  int r = 0;
  while (list[j] != want) {
    CubieCube::rotateLeft(list, 0, j);
    ++r;
  }
  return r;
}

// The order part of a place-and-order coordinate of k pieces: slot j must
// end up holding first + j, for j = k-1 down to 1.
std::int32_t OrderIndex(PieceList& list, int k, int first) {
  // Each count is a digit with base j + 1. For 2, 0, 1 with first = 0, slot 2 needs one rotation,
  // giving b = 1 and the list 0, 1, 2; slot 1 needs none, giving b = 2. Going downwards keeps
  // finished slots untouched by later rotations.
  std::int32_t b = 0;
  for (int j = k - 1; j > 0; --j) b = (j + 1) * b + RotationsUntil(list, j, first + j);
  return b;
}

// Place-and-order coordinate of the k pieces first..first+k-1, positions
// scanned upwards and the list filled from slot 0.
template <std::size_t N>
std::int32_t PlaceAndOrder(const std::array<std::uint8_t, N>& arr, int k, int first) {
  PieceList list{};
  // After U the edges UR, UF, UL sit at 1, 2, 3, so a = 1 + 1 + 1 = 3 and, with their order
  // unchanged, the coordinate is 6 * 3 = 18. A group in the lowest k positions adds only zeros.
  std::int32_t a = 0;
  int x = 0;
  for (int j = 0; j < static_cast<int>(N); ++j) {
    if (arr[j] >= first && arr[j] < first + k) {
      a += CubieCube::Cnk(j, x + 1);
      list[x++] = arr[j];
    }
  }
  return Factorial(k) * a + OrderIndex(list, k, first);
}

// Undoes the order part: the group's list after idx's rotations.
PieceList OrderedGroup(std::int32_t b, int k, int first) {
  PieceList list{};
  for (int j = 0; j < k; ++j) list[j] = static_cast<std::uint8_t>(first + j);
  // The last digit OrderIndex added has base 2, so it comes off first, and the rotations are
  // undone in the opposite order.
  for (int j = 1; j < k; ++j) {
    int r = b % (j + 1);
    b /= j + 1;
    while (r-- > 0) CubieCube::rotateRight(list, 0, j);
  }
  return list;
}

// Inverse of PlaceAndOrder: writes the group, then the other pieces in order
// into the positions still holding the marker (none when `others` is empty).
template <std::size_t N, std::size_t M>
void SetPlaceAndOrder(std::array<std::uint8_t, N>& arr, std::int32_t idx, int k, int first,
                      std::uint8_t marker, const std::array<std::uint8_t, M>& others) {
  const PieceList list = OrderedGroup(idx % Factorial(k), k, first);
  std::int32_t a = idx / Factorial(k);
  // The marker must lie outside the group, or a placed piece would look like a free position.
  arr.fill(marker);
  int x = k - 1;
  // Walking down from the top, the first binomial that fits a gives the position. Index 114 with k
  // = 3 has a = 19: position 5 takes 10, position 4 takes 6 and position 3 takes 3.
  for (int j = N - 1; j >= 0 && x >= 0; --j) {
    if (a - CubieCube::Cnk(j, x + 1) >= 0) {
      arr[j] = list[x];
      a -= CubieCube::Cnk(j, x + 1);
      --x;
    }
  }
  std::size_t next = 0;
  // Each position is visited once, so the marker's own number may appear among `others` without
  // being overwritten again.
  for (std::size_t j = 0; j < N && next < M; ++j) {
    if (arr[j] == marker) arr[j] = others[next++];
  }
}

// With all N pieces in the group the place part vanishes, and the order part alone runs from 0 to
// N! - 1.
template <std::size_t N>
std::int32_t PermutationIndex(const std::array<std::uint8_t, N>& arr) {
  PieceList list{};
  std::copy(arr.begin(), arr.end(), list.begin());
  return OrderIndex(list, N, 0);
}

template <std::size_t N>
void SetPermutationIndex(std::array<std::uint8_t, N>& arr, std::int32_t idx) {
  const PieceList list = OrderedGroup(idx, N, 0);
  std::copy_n(list.begin(), N, arr.begin());
}

constexpr std::array<std::uint8_t, 0> kNoOthers{};

}  // namespace

FaceCube CubieCube::toFaceCube() const {
  // Starts from the solved stickers, which leaves the centres right; only corner and edge stickers
  // are rewritten. A corner with orientation 1 shows its U or D colour on the position's second
  // sticker.
  FaceCube fc;
  for (int i = 0; i < Corner::MAX1; ++i) {
    for (int n = 0; n < 3; ++n) {
      fc.at(FaceCube::cornerFacelet[i][(n + co[i]) % 3]) = FaceCube::cornerColor[cp[i]][n];
    }
  }
  for (int i = 0; i < Edge::MAX1; ++i) {
    for (int n = 0; n < 2; ++n) {
      fc.at(FaceCube::edgeFacelet[i][(n + eo[i]) % 2]) = FaceCube::edgeColor[ep[i]][n];
    }
  }
  return fc;
}

void CubieCube::cornerMultiply(const CubieCube& b) {
  // The old arrays are read until the end, so results go to temporaries. For R twice, URF takes
  // the piece at DFR with twist 1 and adds 2, which wraps to 0.
  CornerArray cPerm{}, cOri{};
  for (int c = 0; c < Corner::MAX1; ++c) {
    cPerm[c] = cp[b.cp[c]];
    cOri[c] = static_cast<std::uint8_t>((co[b.cp[c]] + b.co[c]) % 3);
  }
  cp = cPerm;
  co = cOri;
}

void CubieCube::edgeMultiply(const CubieCube& b) {
  EdgeArray ePerm{}, eOri{};
  for (int e = 0; e < Edge::MAX1; ++e) {
    ePerm[e] = ep[b.ep[e]];
    eOri[e] = static_cast<std::uint8_t>((b.eo[e] + eo[b.ep[e]]) % 2);
  }
  ep = ePerm;
  eo = eOri;
}

// Permutations come before orientations because the orientation loops read c's new permutation.
// The target c must be another cube, since this one is read throughout. A flip is its own inverse,
// while corner twists 1 and 2 swap.
void CubieCube::invCubieCube(CubieCube& c) const {
  for (std::uint8_t e = 0; e < Edge::MAX1; ++e) c.ep[ep[e]] = e;
  for (int e = 0; e < Edge::MAX1; ++e) c.eo[e] = eo[c.ep[e]];
  for (std::uint8_t k = 0; k < Corner::MAX1; ++k) c.cp[cp[k]] = k;
  for (int k = 0; k < Corner::MAX1; ++k) {
    c.co[k] = static_cast<std::uint8_t>((3 - co[c.cp[k]]) % 3);
  }
}

std::int16_t CubieCube::cornerParity() const { return PermutationParity(cp); }
std::int16_t CubieCube::edgeParity() const { return PermutationParity(ep); }

std::int32_t CubieCube::verify() const {
  // Piece numbers index the counters, so they must already be in range.
  std::array<int, Edge::MAX1> edgeCount{};
  for (auto e : ep) ++edgeCount[e];
  for (int count : edgeCount) {
    if (count != 1) return -2;
  }
  int sum = 0;
  for (auto o : eo) sum += o;
  if (sum % 2 != 0) return -3;
  std::array<int, Corner::MAX1> cornerCount{};
  for (auto c : cp) ++cornerCount[c];
  for (int count : cornerCount) {
    if (count != 1) return -4;
  }
  sum = 0;
  for (auto o : co) sum += o;
  if (sum % 3 != 0) return -5;
  // A quarter turn is a four-cycle of corners and one of edges, so both parities change together.
  if (edgeParity() != cornerParity()) return -6;
  return 0;
}

std::int16_t CubieCube::getTwist() const {
  int t = 0;
  // URF is the highest digit. The twists after R start 2, 0, 0, 1, 1, giving 2 * 729 + 27 + 9 =
  // 1494.
  for (int i = Corner::URF; i < Corner::DRB; ++i) t = 3 * t + co[i];
  return static_cast<std::int16_t>(t);
}

void CubieCube::setTwist(std::int16_t twist) {
  int s = 0;
  for (int i = Corner::DRB - 1; i >= Corner::URF; --i) {
    co[i] = static_cast<std::uint8_t>(twist % 3);
    s += co[i];
    twist = static_cast<std::int16_t>(twist / 3);
  }
  // The last corner brings the sum to a multiple of three: for 1494 the others add up to 4, so it
  // gets 2.
  co[Corner::DRB] = static_cast<std::uint8_t>((3 - s % 3) % 3);
}

std::int16_t CubieCube::getFlip() const {
  int f = 0;
  for (int i = Edge::UR; i < Edge::BR; ++i) f = 2 * f + eo[i];
  return static_cast<std::int16_t>(f);
}

void CubieCube::setFlip(std::int16_t flip) {
  int s = 0;
  for (int i = Edge::BR - 1; i >= Edge::UR; --i) {
    eo[i] = static_cast<std::uint8_t>(flip % 2);
    s += eo[i];
    flip = static_cast<std::int16_t>(flip / 2);
  }
  // Makes the number of flipped edges even, as verify demands.
  eo[Edge::BR] = static_cast<std::uint8_t>((2 - s % 2) % 2);
}

// The middle-layer edges are numbered from the top position down, unlike
// the other groups.
std::int16_t CubieCube::getFRtoBR() const {
  PieceList list{};
  std::int32_t a = 0;
  int x = 0;
  // Counting from BR makes the solved layer 0. After R the four edges sit at 10, 9, 4 and 0, so a
  // = 1 + 1 + 35 + 330 = 367; their order gives 16, and 24 * 367 + 16 = 8824.
  for (int j = Edge::BR; j >= Edge::UR; --j) {
    if (ep[j] >= Edge::FR) {
      a += Cnk(11 - j, x + 1);
      list[3 - x] = ep[j];
      ++x;
    }
  }
  return static_cast<std::int16_t>(24 * a + OrderIndex(list, 4, Edge::FR));
}

void CubieCube::setFRtoBR(std::int16_t idx) {
  const PieceList list = OrderedGroup(idx % 24, 4, Edge::FR);
  static constexpr std::array<std::uint8_t, 8> others{Edge::UR, Edge::UF, Edge::UL, Edge::UB,
                                                      Edge::DR, Edge::DF, Edge::DL, Edge::DB};
  int a = idx / 24;
  // DB can mark free positions because it is not in the group, and as the last of `others` it is
  // written only at the final free one.
  ep.fill(Edge::DB);
  int x = 3;
  for (int j = Edge::UR; j <= Edge::BR && x >= 0; ++j) {
    if (a - Cnk(11 - j, x + 1) >= 0) {
      ep[j] = list[3 - x];
      a -= Cnk(11 - j, x + 1);
      --x;
    }
  }
  std::size_t next = 0;
  for (int j = Edge::UR; j <= Edge::BR; ++j) {
    if (ep[j] == Edge::DB) ep[j] = others[next++];
  }
}

std::int16_t CubieCube::getURFtoDLF() const {
  return static_cast<std::int16_t>(PlaceAndOrder(cp, 6, Corner::URF));
}

void CubieCube::setURFtoDLF(std::int16_t idx) {
  // These two corners are not part of the coordinate and go in by number, so a cube read and set
  // again may have them exchanged.
  static constexpr std::array<std::uint8_t, 2> others{Corner::DBL, Corner::DRB};
  SetPlaceAndOrder(cp, idx, 6, Corner::URF, Corner::DRB, others);
}

std::int16_t CubieCube::getURtoUL() const {
  return static_cast<std::int16_t>(PlaceAndOrder(ep, 3, Edge::UR));
}

// The nine other positions keep the marker BR; the merge relies on it.
void CubieCube::setURtoUL(std::int16_t idx) {
  SetPlaceAndOrder(ep, idx, 3, Edge::UR, Edge::BR, kNoOthers);
}

std::int16_t CubieCube::getUBtoDF() const {
  return static_cast<std::int16_t>(PlaceAndOrder(ep, 3, Edge::UB));
}

void CubieCube::setUBtoDF(std::int16_t idx) {
  SetPlaceAndOrder(ep, idx, 3, Edge::UB, Edge::BR, kNoOthers);
}

// The range is 924 * 720 = 665280 values, too many for 16 bits.
std::int32_t CubieCube::getURtoDF() const { return PlaceAndOrder(ep, 6, Edge::UR); }

void CubieCube::setURtoDF(std::int32_t idx) {
  static constexpr std::array<std::uint8_t, 6> others{Edge::DL, Edge::DB, Edge::FR,
                                                      Edge::FL, Edge::BL, Edge::BR};
  SetPlaceAndOrder(ep, idx, 6, Edge::UR, Edge::BR, others);
}

std::int32_t CubieCube::getURFtoDLB() const { return PermutationIndex(cp); }
void CubieCube::setURFtoDLB(std::int32_t idx) { SetPermutationIndex(cp, idx); }
std::int32_t CubieCube::getURtoBR() const { return PermutationIndex(ep); }
void CubieCube::setURtoBR(std::int32_t idx) { SetPermutationIndex(ep, idx); }

std::int32_t CubieCube::getURtoDF(std::int16_t idx1, std::int16_t idx2) {
  CubieCube a, b;
  a.setURtoUL(idx1);
  b.setUBtoDF(idx2);
  // Only the U and D positions are merged, so both indices should be below 336, where each triple
  // lies wholly within them.
  for (int i = 0; i < 8; ++i) {
    if (a.ep[i] == Edge::BR) continue;
    if (b.ep[i] != Edge::BR) return -1;
    b.ep[i] = a.ep[i];
  }
  return b.getURtoDF();
}

}  // namespace Tessel
