#include "scramble/solvers/cube333/util.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "scramble/solvers/cube333/cubie_cube.h"

namespace Skarn::Solvers::Cube333 {

// Entry [a][b] is the code of k -> pa[pb[k]], so b acts first. It is filled during static
// initialisation, so initialisers in other source files must not rely on it.
const std::array<std::array<int, 24>, 24> Util::PermMult = [] {
  std::array<std::array<int, 24>, 24> product{};
  for (int a = 0; a < 24; ++a) {
    for (int b = 0; b < 24; ++b) {
      std::array<std::int8_t, 4> pa{}, pb{}, p{};
      SetNPerm(pa, a, 4);
      SetNPerm(pb, b, 4);
      for (int k = 0; k < 4; ++k) p[k] = pa[pb[k]];
      product[a][b] = GetNPerm(p, 4);
    }
  }
  return product;
}();

std::optional<int> Util::Str2move(std::string_view name) {
  for (int m = 0; m < 18; ++m) {
    if (Move2str[m] == name) return m;
  }
  return std::nullopt;
}

// Elements must be distinct. {2, 0, 1} has digits 2, 0, 0, giving (2 * 2 + 0) * 1 + 0 = 4. Twelve
// elements still fit an int; thirteen would not.
int Util::GetNPerm(std::span<const std::int8_t> arr, int n) {
  int idx = 0;
  for (int i = 0; i < n; ++i) {
    int smaller = 0;
    for (int j = i + 1; j < n; ++j) smaller += arr[j] < arr[i] ? 1 : 0;
    idx = idx * (n - i) + smaller;
  }
  return idx;
}

void Util::SetNPerm(std::span<std::int8_t> arr, int idx, int n) {
  arr[n - 1] = 0;
  for (int i = n - 2; i >= 0; --i) {
    arr[i] = static_cast<std::int8_t>(idx % (n - i));
    idx /= n - i;
    for (int j = i + 1; j < n; ++j) {
      // Raising the entries at or above the new one makes room for it, so the tail stays a
      // permutation of 0 to n - i - 1.
      if (arr[j] >= arr[i]) ++arr[j];
    }
  }
}

// The digits of the code sum to the number of inversions, and XOR keeps the low bit of that sum.
int Util::GetNParity(int idx, int n) {
  int p = 0;
  for (int i = 2; i <= n; ++i) {
    p ^= idx % i;
    idx /= i;
  }
  return p & 1;
}

// Nibble k of list holds how many unused values lie below k. Using a value lowers each nibble
// above it by one; after a leading 2 the list is 0x65432210. The result equals GetNPerm with n =
// 8.
int Util::Get8Perm(std::span<const std::int8_t> arr) {
  int idx = 0;
  std::uint32_t list = 0x76543210u;
  for (int i = 0; i < 7; ++i) {
    const int v = 4 * (arr[i] & 7);
    idx = idx * (8 - i) + static_cast<int>((list >> v) & 7u);
    list -= 0x11111110u << v;
  }
  return idx;
}

namespace {
// Removes nibble v from a packed list, closing the gap.
std::uint32_t RemoveNibble(std::uint32_t list, int v) {
  // v must be at most 7, as a shift by 32 bits is undefined. Removing nibble 1 from 0x3210 gives
  // 0x320.
  const std::uint32_t m = (1u << (4 * v)) - 1;
  return (list & m) + ((list >> 4) & ~m);
}
}  // namespace

// idx must lie in 0 to 40319; each digit v then picks the v-th smallest value left in list.
void Util::Set8Perm(std::span<std::int8_t> arr, int idx) {
  std::uint32_t list = 0x76543210u;
  for (int i = 0; i < 7; ++i) {
    const int p = Fact[7 - i];
    const int v = idx / p;
    idx -= v * p;
    arr[i] = static_cast<std::int8_t>((list >> (4 * v)) & 7u);
    list = RemoveNibble(list, v);
  }
  arr[7] = static_cast<std::int8_t>(list & 7u);
}

int Util::GetComb(std::span<const std::int8_t> arr, int mask) {
  int r = 4, idxC = 0, idxP = 0;
  // Counting runs downwards here: nibble k holds how many unused group members exceed k, so
  // descending positions with descending edges give permutation 0.
  std::uint32_t list = 0x123;
  for (int i = 11; i >= 0 && r > 0; --i) {
    if ((arr[i] & 0x0C) != mask) continue;
    const int v = 4 * (arr[i] & 3);
    idxP = r * idxP + static_cast<int>((list >> v) & 15u);
    list -= 0x111u >> (12 - v);
    idxC += Cnk[i][r];
    --r;
  }
  // 494 = 330 + 120 + 36 + 8 is the sum for positions 11, 10, 9 and 8, so those give comb 0. Comb
  // stays below 495 and fits nine bits.
  return idxP << 9 | (494 - idxC);
}

void Util::SetComb(std::span<std::int8_t> arr, int idx, int mask) {
  int r = 4, fill = 11;
  std::uint32_t list = 0x123;
  int idxC = 494 - (idx & 0x1FF);
  int idxP = idx >> 9;
  for (int i = 11; i >= 0; --i) {
    if (idxC >= Cnk[i][r]) {
      idxC -= Cnk[i][r];
      --r;
      const int p = Fact[r & 3];
      const int v = idxP / p;
      idxP %= p;
      arr[i] = static_cast<std::int8_t>(((list >> (4 * v)) & 3u) | static_cast<unsigned>(mask));
      list = RemoveNibble(list, v);
    } else {
      // The other eight edges are filled in descending order, jumping over the group, so their
      // earlier arrangement is lost. For mask 4, fill goes from 8 to 3.
      if ((fill & 0x0C) == mask) fill -= 4;
      arr[i] = static_cast<std::int8_t>(fill--);
    }
  }
}

// The comb is the rank of the places p0 < p1 < p2 < p3 of pieces 0..3 in
// the combinatorial number system: the sum of C(p_k, k + 1) (Cnk is 0 above
// the diagonal).
int Util::GetCombP8(std::span<const std::int8_t, 8> arr) {
  int comb = 0, k = 0;
  for (int i = 0; i < 8; ++i) {
    if (arr[i] < 4) comb += Cnk[i][++k];
  }
  return comb + 70 * GetNParity(Get8Perm(arr), 8);
}

void Util::SetCombP8(std::span<std::int8_t, 8> arr, int idx) {
  int comb = idx % 70;
  std::int8_t low = 3, high = 7;
  for (int i = 7, k = 4; i >= 0; --i) {
    if (k > 0 && comb >= Cnk[i][k]) {
      comb -= Cnk[i][k--];
      arr[i] = low--;
    } else {
      arr[i] = high--;
    }
  }
  // Two of pieces 4..7 swapped change the parity and not the comb.
  if (GetNParity(Get8Perm(arr), 8) != idx / 70) {
    const auto nextHigh = [&arr](int from) {
      while (arr[from] < 4) ++from;
      return from;
    };
    const int a = nextHigh(0);
    std::swap(arr[a], arr[nextHigh(a + 1)]);
  }
}

int Util::BinarySearch(std::span<const std::uint16_t> arr, int key) {
  int lo = 0, hi = static_cast<int>(arr.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) >> 1;
    const int value = arr[static_cast<std::size_t>(mid)];
    if (value == key) return mid;
    if (value < key) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return 0xFFFF;
}

void Util::ToCubieCube(std::span<const std::int8_t, 54> f, CubieCube& ccRet) {
  // Every entry is rewritten, so nothing of an earlier cube survives.
  constexpr std::int8_t kNoPiece = -1;
  for (int i = 0; i < 8; ++i) {
    // ori counts the clockwise steps to the U or D colour; 3 means the corner shows neither.
    int ori = 0;
    while (ori < 3 && f[CornerFacelet[i][ori]] != U && f[CornerFacelet[i][ori]] != D) ++ori;
    ccRet.CP[i] = kNoPiece;
    ccRet.CO[i] = 0;
    if (ori == 3) continue;
    const int colUD = f[CornerFacelet[i][ori]];
    const int col1 = f[CornerFacelet[i][(ori + 1) % 3]];
    const int col2 = f[CornerFacelet[i][(ori + 2) % 3]];
    for (int j = 0; j < 8; ++j) {
      // A facelet number divided by 9 is its face. The clockwise order matters: a mirrored corner
      // matches nothing and stays kNoPiece.
      if (colUD == CornerFacelet[j][0] / 9 && col1 == CornerFacelet[j][1] / 9 &&
          col2 == CornerFacelet[j][2] / 9) {
        ccRet.CP[i] = static_cast<std::int8_t>(j);
        ccRet.CO[i] = static_cast<std::int8_t>(ori % 3);
        break;
      }
    }
  }
  for (int i = 0; i < 12; ++i) {
    ccRet.EP[i] = kNoPiece;
    ccRet.EO[i] = 0;
    const int c0 = f[EdgeFacelet[i][0]], c1 = f[EdgeFacelet[i][1]];
    for (int j = 0; j < 12; ++j) {
      const int e0 = EdgeFacelet[j][0] / 9, e1 = EdgeFacelet[j][1] / 9;
      if (c0 == e0 && c1 == e1) {
        ccRet.EP[i] = static_cast<std::int8_t>(j);
        break;
      }
      if (c0 == e1 && c1 == e0) {
        ccRet.EP[i] = static_cast<std::int8_t>(j);
        ccRet.EO[i] = 1;
        break;
      }
    }
  }
}

std::string Util::ToFaceCube(const CubieCube& cc) {
  constexpr std::string_view kFaces = "URFDLB";
  std::string f(54, ' ');
  for (int k = 0; k < 54; ++k)
    f[static_cast<std::size_t>(k)] = kFaces[static_cast<std::size_t>(k / 9)];
  for (int i = 0; i < 8; ++i) {
    const int j = cc.CP[i], o = cc.CO[i];
    if (j < 0 || j >= 8 || o < 0) throw std::invalid_argument("ToFaceCube: no such corner");
    for (int n = 0; n < 3; ++n) {
      f[static_cast<std::size_t>(CornerFacelet[i][(n + o) % 3])] =
          kFaces[static_cast<std::size_t>(CornerFacelet[j][n] / 9)];
    }
  }
  for (int i = 0; i < 12; ++i) {
    const int j = cc.EP[i], o = cc.EO[i];
    if (j < 0 || j >= 12 || o < 0) throw std::invalid_argument("ToFaceCube: no such edge");
    for (int n = 0; n < 2; ++n) {
      f[static_cast<std::size_t>(EdgeFacelet[i][(n + o) % 2])] =
          kFaces[static_cast<std::size_t>(EdgeFacelet[j][n] / 9)];
    }
  }
  return f;
}

int Util::ReadFacelets(std::string_view facelets, std::span<std::int8_t, 54> f, CubieCube& cc) {
  if (facelets.size() < 54) return -1;
  const std::array<char, 6> centre = {facelets[4],  facelets[13], facelets[22],
                                      facelets[31], facelets[40], facelets[49]};
  std::uint32_t count = 0;
  for (int i = 0; i < 54; ++i) {
    const auto it = std::find(centre.begin(), centre.end(), facelets[static_cast<std::size_t>(i)]);
    if (it == centre.end()) return -1;
    const auto face = static_cast<int>(it - centre.begin());
    f[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(face);
    count += 1u << (4 * face);
  }
  if (count != 0x999999u) return -1;
  ToCubieCube(f, cc);
  return cc.Verify();
}

bool Util::ReadAxisRestrictions(std::optional<std::string_view> first,
                                std::optional<std::string_view> last, int& firstAxis,
                                int& lastAxis) {
  firstAxis = -1;
  lastAxis = -1;
  const std::array<std::pair<std::optional<std::string_view>*, int*>, 2> restrictions = {
      {{&first, &firstAxis}, {&last, &lastAxis}}};
  for (const auto& [text, stored] : restrictions) {
    if (!text->has_value()) continue;
    const std::optional<int> move = Str2move(**text);
    if (!move.has_value() || *move % 3 != 0) return false;
    *stored = *move < 9 ? *move + 9 : *move;
  }
  return true;
}

std::int64_t Util::SaturatedSum(std::int64_t a, std::int64_t b) {
  using Limits = std::numeric_limits<std::int64_t>;
  if (b > 0 && a > Limits::max() - b) return Limits::max();
  if (b < 0 && a < Limits::min() - b) return Limits::min();
  return a + b;
}

}  // namespace Skarn::Solvers::Cube333
