/*
 * Turns a cube described piece by piece into a facelet string, and draws random legal cubes.
 * Slots() works out once, from the simulator's sticker places, which facelets make up each slot
 * and in what order; FaceletsOf then paints each piece's colours through that table.
 * RandomLegalPieces shuffles and turns the pieces freely, then settles the last values so that the
 * result meets the rules IsLegal checks. The slot lists must keep the order PieceState documents,
 * since permutation values index them.
 */
#include "testing/random_cube.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "base/random.h"
#include "testing/cube_simulator.h"

namespace testkit {
namespace {

using Vec = std::array<int, 3>;

constexpr std::array<Vec, 8> kCornerSlots = {{{1, 1, 1},
                                              {-1, 1, 1},
                                              {-1, 1, -1},
                                              {1, 1, -1},
                                              {1, -1, 1},
                                              {-1, -1, 1},
                                              {-1, -1, -1},
                                              {1, -1, -1}}};
constexpr std::array<Vec, 12> kEdgeSlots = {{{1, 1, 0},
                                             {0, 1, 1},
                                             {-1, 1, 0},
                                             {0, 1, -1},
                                             {1, -1, 0},
                                             {0, -1, 1},
                                             {-1, -1, 0},
                                             {0, -1, -1},
                                             {1, 0, 1},
                                             {-1, 0, 1},
                                             {-1, 0, -1},
                                             {1, 0, -1}}};

int Dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(Vec a, Vec b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The facelets of the cubie at `position`, its reference sticker first: the
// one facing U or D, else the one facing F or B.
std::vector<int> FaceletsAt(Vec position) {
  std::vector<int> found;
  for (int i = 0; i < 54; ++i) {
    if (StickerPlaceOf(i).position == position) found.push_back(i);
  }
  // An edge such as {1, 0, 1} has no U or D sticker, so its F sticker (rank 1) comes before its R
  // sticker (rank 2).
  auto rank = [](int facelet) {
    const Vec n = StickerPlaceOf(facelet).normal;
    return n[1] != 0 ? 0 : n[2] != 0 ? 1 : 2;
  };
  std::stable_sort(found.begin(), found.end(), [&](int a, int b) { return rank(a) < rank(b); });
  if (found.size() == 3) {
    // Clockwise seen from outside: (n0 x n1) . n2 is -1.
    const Vec n0 = StickerPlaceOf(found[0]).normal, n1 = StickerPlaceOf(found[1]).normal,
              n2 = StickerPlaceOf(found[2]).normal;
    // At {1, 1, 1} the sort gives U, F, R; U x F is (1, 0, 0) and its product with R is 1, so the
    // last two swap to U, R, F. At {-1, 1, 1} the order U, F, L gives -1 and stays.
    if (Dot(Cross(n0, n1), n2) != -1) std::swap(found[1], found[2]);
  }
  return found;
}

struct SlotFacelets {
  std::array<std::array<int, 3>, 8> corners;
  std::array<std::array<int, 2>, 12> edges;
};

const SlotFacelets& Slots() {
  // Built on the first call and then shared. The copies fill fixed arrays, so a corner position
  // must yield three facelets and an edge position two.
  static const SlotFacelets slots = [] {
    SlotFacelets s{};
    for (int i = 0; i < 8; ++i) {
      const std::vector<int> f = FaceletsAt(kCornerSlots[i]);
      std::copy(f.begin(), f.end(), s.corners[i].begin());
    }
    for (int i = 0; i < 12; ++i) {
      const std::vector<int> f = FaceletsAt(kEdgeSlots[i]);
      std::copy(f.begin(), f.end(), s.edges[i].begin());
    }
    return s;
  }();
  return slots;
}

template <std::size_t N>
bool IsPermutation(const std::array<int, N>& p) {
  std::array<bool, N> seen{};
  for (int x : p) {
    // The range test has to come before seen[x] is read. N values in range without a repeat must
    // cover every slot.
    if (x < 0 || x >= static_cast<int>(N) || seen[x]) return false;
    seen[x] = true;
  }
  return true;
}

template <std::size_t N>
int Parity(const std::array<int, N>& p) {
  // Counts the pairs that are out of order: {3, 0, 1, 2, ...} has three, so a cycle of four pieces
  // is odd.
  int inversions = 0;
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) inversions += p[i] > p[j];
  }
  return inversions % 2;
}

template <std::size_t N>
void Shuffle(std::array<int, N>& p, base::RandomSource& random) {
  std::iota(p.begin(), p.end(), 0);
  // Fisher-Yates: entry i swaps with one at or below it, itself included. Leaving out i itself
  // would make some orders impossible.
  for (std::size_t i = N - 1; i > 0; --i) std::swap(p[i], p[random.Next(i + 1)]);
}

}  // namespace

bool IsLegal(const PieceState& s) {
  if (!IsPermutation(s.cornerPerm) || !IsPermutation(s.edgePerm)) return false;
  // A quarter turn cycles four corners and four edges, so it changes both parities together and
  // they stay equal.
  if (Parity(s.cornerPerm) != Parity(s.edgePerm)) return false;
  int twist = 0, flip = 0;
  for (int t : s.cornerTwist) {
    if (t < 0 || t > 2) return false;
    twist += t;
  }
  for (int f : s.edgeFlip) {
    if (f < 0 || f > 1) return false;
    flip += f;
  }
  return twist % 3 == 0 && flip % 2 == 0;
}

std::string FaceletsOf(const PieceState& s) {
  // The permutations are checked because they index the slot table. Parity, twist sum and flip sum
  // are not, so illegal cubes can be drawn too.
  if (!IsPermutation(s.cornerPerm) || !IsPermutation(s.edgePerm)) {
    throw std::invalid_argument("piece state is not a permutation");
  }
  const SlotFacelets& slots = Slots();
  std::string out(kSolvedFacelets);
  for (int slot = 0; slot < 8; ++slot) {
    const auto& home = slots.corners[s.cornerPerm[slot]];
    for (int j = 0; j < 3; ++j) {
      // The piece's sticker j lands cornerTwist steps further on: with twist 1 in slot 0 (U, R,
      // F), its U/D colour shows on the R facelet.
      out[slots.corners[slot][(j + s.cornerTwist[slot]) % 3]] = kSolvedFacelets[home[j]];
    }
  }
  for (int slot = 0; slot < 12; ++slot) {
    const auto& home = slots.edges[s.edgePerm[slot]];
    for (int j = 0; j < 2; ++j) {
      out[slots.edges[slot][(j + s.edgeFlip[slot]) % 2]] = kSolvedFacelets[home[j]];
    }
  }
  return out;
}

PieceState RandomLegalPieces(base::RandomSource& random) {
  PieceState s;
  Shuffle(s.cornerPerm, random);
  Shuffle(s.edgePerm, random);
  // Swapping two edges maps odd edge permutations one-to-one onto even ones,
  // so matching the parity keeps the distribution uniform.
  if (Parity(s.cornerPerm) != Parity(s.edgePerm)) std::swap(s.edgePerm[0], s.edgePerm[1]);
  int twist = 0, flip = 0;
  for (int i = 0; i < 7; ++i) twist += s.cornerTwist[i] = static_cast<int>(random.Next(3));
  // The last corner is forced by the other seven: a sum of 8 leaves 2, so it gets 1. The outer % 3
  // turns 3 into 0 when the sum already divides.
  s.cornerTwist[7] = (3 - twist % 3) % 3;
  for (int i = 0; i < 11; ++i) flip += s.edgeFlip[i] = static_cast<int>(random.Next(2));
  s.edgeFlip[11] = flip % 2;
  return s;
}

std::string RandomLegalFacelets(base::RandomSource& random) {
  return FaceletsOf(RandomLegalPieces(random));
}

}  // namespace testkit
