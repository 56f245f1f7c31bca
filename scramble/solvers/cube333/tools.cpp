#include "scramble/solvers/cube333/tools.h"

#include <algorithm>

#include "base/random.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube333/util.h"
#include "scramble/utils/built_once.h"

namespace Skarn::Solvers::Cube333 {
namespace {

using Array = std::vector<std::int8_t>;

bool IsRandom(const Tools::Part& p) { return std::holds_alternative<Tools::Random>(p); }
bool IsSolved(const Tools::Part& p) { return std::holds_alternative<Tools::Solved>(p); }

// Random and Solved hold no array and count as 0, so a caller must tell Random apart itself.
int CountUnknown(const Tools::Part& p) {
  const auto* arr = std::get_if<Array>(&p);
  return arr == nullptr ? 0 : static_cast<int>(std::count(arr->begin(), arr->end(), -1));
}

// Fills the open entries with a random arrangement of the missing values;
// with parity 0 or 1 the last two filled entries are swapped when needed.
// Returns the parity before any fix.
int ResolvePerm(Tools::Part& part, int cntU, int parity, Utils::RandomRef gen) {
  if (IsSolved(part)) return 0;
  if (IsRandom(part)) return parity == -1 ? static_cast<int>(gen.Next(2)) : parity;
  Array& arr = std::get<Array>(part);
  std::array<int, 12> val = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  constexpr int kTaken = -1;
  for (const int v : arr) {
    if (v >= 0 && v < 12) val[static_cast<std::size_t>(v)] = kTaken;
  }
  int idx = 0;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (val[i] == kTaken) continue;
    const auto j = static_cast<std::size_t>(gen.Next(static_cast<std::uint32_t>(idx + 1)));
    const int t = val[i];
    val[static_cast<std::size_t>(idx)] = val[j];
    val[j] = t;
    ++idx;
  }
  int a = -1, last = -1;
  for (std::size_t p = 0; p < arr.size() && cntU > 0; ++p) {
    if (arr[p] != -1) continue;
    if (cntU == 2) a = static_cast<int>(p);
    last = static_cast<int>(p);
    arr[p] = static_cast<std::int8_t>(val[static_cast<std::size_t>(--cntU)]);
  }
  const int n = static_cast<int>(arr.size());
  const int q = Util::GetNParity(Util::GetNPerm(arr, n), n);
  if (q == 1 - parity && a != -1)
    std::swap(arr[static_cast<std::size_t>(a)], arr[static_cast<std::size_t>(last)]);
  return q;
}

// Draws the open entries and fixes the last drawn one so the sum is a
// multiple of `super`; returns the twist or flip coordinate.
int ResolveOri(Array& arr, int super, Utils::RandomRef gen) {
  int sum = 0, last = -1;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (arr[i] == -1) {
      arr[i] = static_cast<std::int8_t>(gen.Next(static_cast<std::uint32_t>(super)));
      last = static_cast<int>(i);
    }
    sum += arr[i];
  }
  // 30 is a multiple of both 2 and 3 and larger than the other entries can sum to, so the
  // remainder is never negative. With super 3, a last draw of 1 and a sum of 8, the entry becomes
  // (30 + 1 - 8) % 3 = 2 and the sum 9.
  if (sum % super != 0 && last != -1) {
    arr[static_cast<std::size_t>(last)] =
        static_cast<std::int8_t>((30 + arr[static_cast<std::size_t>(last)] - sum) % super);
  }
  int idx = 0;
  // The last entry is left out because the sum rule implies it, which gives 3^7 = 2187 twists and
  // 2^11 = 2048 flips.
  for (std::size_t i = 0; i + 1 < arr.size(); ++i) idx = idx * super + arr[i];
  return idx;
}

// A Random part can draw the coordinate directly: each value below randomBound stands for one
// valid orientation, its last piece being implied.
int Orientation(Tools::Part& part, int randomBound, int super, Utils::RandomRef gen) {
  if (IsRandom(part)) return static_cast<int>(gen.Next(static_cast<std::uint32_t>(randomBound)));
  if (IsSolved(part)) return 0;
  return ResolveOri(std::get<Array>(part), super, gen);
}

int PermOf(const Tools::Part& part, int n) { return Util::GetNPerm(std::get<Array>(part), n); }

// A random permutation code of n pieces with the given parity.
int DrawWithParity(Utils::RandomRef gen, std::uint32_t count, int n, int parity) {
  // Redrawing whole codes keeps all codes of the wanted parity equally likely. The parity must be
  // 0 or 1, or the loop would not end, and the number of draws taken from gen varies.
  int perm;
  do {
    perm = static_cast<int>(gen.Next(count));
  } while (Util::GetNParity(perm, n) != parity);
  return perm;
}

constexpr std::uint32_t kCornerPerms = 40320, kEdgePerms = 479001600, kTwists = 2187, kFlips = 2048;

// The pattern table: last layer open on U, the rest solved.
const Array kLLCornerPerm = {-1, -1, -1, -1, 4, 5, 6, 7};
const Array kLLCornerOri = {-1, -1, -1, -1, 0, 0, 0, 0};
const Array kLLEdgePerm = {-1, -1, -1, -1, 4, 5, 6, 7, 8, 9, 10, 11};
const Array kLLEdgeOri = {-1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};

base::RandomSource& DefaultRandom() { return base::ProcessRandom(); }

}  // namespace

const Tables& Tools::Init() { return Utils::BuiltOnce<Tables>(); }

std::string Tools::RandomState(Part cp, Part co, Part ep, Part eo, Utils::RandomRef gen) {
  const int cntE = IsRandom(ep) ? 12 : CountUnknown(ep);
  const int cntC = IsRandom(cp) ? 8 : CountUnknown(cp);
  int cperm = 0, eperm = 0, parity = 0;
  // Fewer than two open edges leave nothing to swap, so the corners have to adapt. Otherwise the
  // corners go first and the edges adapt to them.
  if (cntE < 2) {
    // The edges are (almost) fixed: they decide the parity.
    if (!IsSolved(ep)) {
      parity = ResolvePerm(ep, cntE, -1, gen);
      eperm = PermOf(ep, 12);
    }
    if (IsRandom(cp)) {
      cperm = DrawWithParity(gen, kCornerPerms, 8, parity);
    } else if (!IsSolved(cp)) {
      ResolvePerm(cp, cntC, parity, gen);
      cperm = PermOf(cp, 8);
    }
  } else {
    if (IsRandom(cp)) {
      cperm = static_cast<int>(gen.Next(kCornerPerms));
      parity = Util::GetNParity(cperm, 8);
    } else if (!IsSolved(cp)) {
      parity = ResolvePerm(cp, cntC, -1, gen);
      cperm = PermOf(cp, 8);
    }
    if (IsRandom(ep)) {
      eperm = DrawWithParity(gen, kEdgePerms, 12, parity);
    } else {
      // ep is an array with at least two open entries here, since a Solved part counts 0 and took
      // the other branch; the parity swap is therefore always possible.
      ResolvePerm(ep, cntE, parity, gen);
      eperm = PermOf(ep, 12);
    }
  }
  const int twist = Orientation(co, kTwists, 3, gen);
  const int flip = Orientation(eo, kFlips, 2, gen);
  return Util::ToFaceCube(CubieCube(cperm, twist, eperm, flip));
}

std::string Tools::RandomCube(Utils::RandomRef gen) {
  return RandomState(STATE_RANDOM, STATE_RANDOM, STATE_RANDOM, STATE_RANDOM, gen);
}
std::string Tools::RandomCube() { return RandomCube(DefaultRandom()); }

std::string Tools::RandomLastLayer(Utils::RandomRef gen) {
  return RandomState(kLLCornerPerm, kLLCornerOri, kLLEdgePerm, kLLEdgeOri, gen);
}
std::string Tools::RandomLastLayer() { return RandomLastLayer(DefaultRandom()); }

std::string Tools::RandomLastSlot(Utils::RandomRef gen) {
  // The open entries are the U layer plus corner 4 (DFR) and edge 8 (FR); permutation and
  // orientation must open the same positions.
  return RandomState(Array{-1, -1, -1, -1, -1, 5, 6, 7}, Array{-1, -1, -1, -1, -1, 0, 0, 0},
                     Array{-1, -1, -1, -1, 4, 5, 6, 7, -1, 9, 10, 11},
                     Array{-1, -1, -1, -1, 0, 0, 0, 0, -1, 0, 0, 0}, gen);
}
std::string Tools::RandomLastSlot() { return RandomLastSlot(DefaultRandom()); }

std::string Tools::RandomZBLastLayer(Utils::RandomRef gen) {
  return RandomState(kLLCornerPerm, kLLCornerOri, kLLEdgePerm, STATE_SOLVED, gen);
}
std::string Tools::RandomZBLastLayer() { return RandomZBLastLayer(DefaultRandom()); }

std::string Tools::RandomCornerOfLastLayer(Utils::RandomRef gen) {
  // Solved edges have parity 0, so only the 12 even arrangements of the four open corners can come
  // out.
  return RandomState(kLLCornerPerm, kLLCornerOri, STATE_SOLVED, STATE_SOLVED, gen);
}
std::string Tools::RandomCornerOfLastLayer() { return RandomCornerOfLastLayer(DefaultRandom()); }

std::string Tools::RandomEdgeOfLastLayer(Utils::RandomRef gen) {
  return RandomState(STATE_SOLVED, STATE_SOLVED, kLLEdgePerm, kLLEdgeOri, gen);
}
std::string Tools::RandomEdgeOfLastLayer() { return RandomEdgeOfLastLayer(DefaultRandom()); }

std::string Tools::RandomCrossSolved(Utils::RandomRef gen) {
  return RandomState(STATE_RANDOM, STATE_RANDOM, Array{-1, -1, -1, -1, 4, 5, 6, 7, -1, -1, -1, -1},
                     Array{-1, -1, -1, -1, 0, 0, 0, 0, -1, -1, -1, -1}, gen);
}
std::string Tools::RandomCrossSolved() { return RandomCrossSolved(DefaultRandom()); }

std::string Tools::RandomEdgeSolved(Utils::RandomRef gen) {
  return RandomState(STATE_RANDOM, STATE_RANDOM, STATE_SOLVED, STATE_SOLVED, gen);
}
std::string Tools::RandomEdgeSolved() { return RandomEdgeSolved(DefaultRandom()); }

std::string Tools::RandomCornerSolved(Utils::RandomRef gen) {
  return RandomState(STATE_SOLVED, STATE_SOLVED, STATE_RANDOM, STATE_RANDOM, gen);
}
std::string Tools::RandomCornerSolved() { return RandomCornerSolved(DefaultRandom()); }

// 2047 is eleven one bits, one for each edge but the last; eleven flips are odd, so the twelfth
// edge must be flipped too.
std::string Tools::SuperFlip() { return Util::ToFaceCube(CubieCube(0, 0, 0, 2047)); }

int Tools::Verify(std::string_view facelets) { return Search().Verify(facelets); }

}  // namespace Skarn::Solvers::Cube333
