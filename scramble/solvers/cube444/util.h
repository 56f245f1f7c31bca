#pragma once
// Shared routines of the 4x4x4 solver: binomials and factorials, colour
// letters, four-element cycles, permutation parity and codes, the cycles of
// every move on the edge and centre positions, and reading move texts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Skarn::Solvers::Cube444 {
namespace util_detail {

// Key 0 moves the contents a -> b -> c -> d -> a, key 1 exchanges a with c
// and b with d, key 2 moves them d -> c -> b -> a -> d.
template <class T>
constexpr void Swap4(T& a, T& b, T& c, T& d, int key) {
  if (key == 0) {
    const T t = d;
    d = c, c = b, b = a, a = t;
  } else if (key == 1) {
    std::swap(a, c);
    std::swap(b, d);
  } else {
    const T t = a;
    a = b, b = c, c = d, d = t;
  }
}

using Cycle = std::array<std::int8_t, 4>;
// Per face (U R F D L B): the cycles of the outer turn, then the cycles a
// wide turn of the same face adds.
struct FaceCycles {
  std::array<Cycle, 2> outer;
  int outerCount;
  std::array<Cycle, 2> wide;
  int wideCount;
};
inline constexpr std::array<FaceCycles, 6> kEdgeCycles = {{
    {{{{0, 1, 2, 3}, {12, 13, 14, 15}}}, 2, {{{9, 22, 11, 20}}}, 1},
    {{{{11, 15, 10, 19}, {23, 3, 22, 7}}}, 2, {{{2, 16, 6, 12}}}, 1},
    {{{{0, 11, 6, 8}, {12, 23, 18, 20}}}, 2, {{{3, 19, 5, 13}}}, 1},
    {{{{4, 5, 6, 7}, {16, 17, 18, 19}}}, 2, {{{8, 23, 10, 21}}}, 1},
    {{{{1, 20, 5, 21}, {13, 8, 17, 9}}}, 2, {{{14, 0, 18, 4}}}, 1},
    {{{{2, 9, 4, 10}, {14, 21, 16, 22}}}, 2, {{{7, 15, 1, 17}}}, 1},
}};
inline constexpr std::array<FaceCycles, 6> kCentreCycles = {{
    {{{{0, 1, 2, 3}}}, 1, {{{8, 20, 12, 16}, {9, 21, 13, 17}}}, 2},
    {{{{16, 17, 18, 19}}}, 1, {{{1, 15, 5, 9}, {2, 12, 6, 10}}}, 2},
    {{{{8, 9, 10, 11}}}, 1, {{{2, 19, 4, 21}, {3, 16, 5, 22}}}, 2},
    {{{{4, 5, 6, 7}}}, 1, {{{10, 18, 14, 22}, {11, 19, 15, 23}}}, 2},
    {{{{20, 21, 22, 23}}}, 1, {{{0, 8, 4, 14}, {3, 11, 7, 13}}}, 2},
    {{{{12, 13, 14, 15}}}, 1, {{{1, 20, 7, 18}, {0, 23, 6, 17}}}, 2},
}};

// For each move, the position whose content each position receives: the
// move's cycles, each with key m % 3, applied to the identity.
using Sources = std::array<std::array<std::int8_t, 24>, 36>;
constexpr Sources SourcesOf(const std::array<FaceCycles, 6>& table) {
  Sources all{};
  for (int m = 0; m < 36; ++m) {
    auto& src = all[static_cast<std::size_t>(m)];
    for (int i = 0; i < 24; ++i) src[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i);
    const FaceCycles& f = table[static_cast<std::size_t>(m / 3 % 6)];
    const auto apply = [&](const Cycle& c) {
      Swap4(src[static_cast<std::size_t>(c[0])], src[static_cast<std::size_t>(c[1])],
            src[static_cast<std::size_t>(c[2])], src[static_cast<std::size_t>(c[3])], m % 3);
    };
    for (int i = 0; i < f.outerCount; ++i) apply(f.outer[static_cast<std::size_t>(i)]);
    if (m >= 18) {
      for (int i = 0; i < f.wideCount; ++i) apply(f.wide[static_cast<std::size_t>(i)]);
    }
  }
  return all;
}
inline constexpr Sources kEdgeSources = SourcesOf(kEdgeCycles);
inline constexpr Sources kCentreSources = SourcesOf(kCentreCycles);

template <class T>
void Permute(std::span<T, 24> arr, const std::array<std::int8_t, 24>& src) {
  std::array<T, 24> old{};
  std::copy(arr.begin(), arr.end(), old.begin());
  for (std::size_t i = 0; i < 24; ++i) arr[i] = old[static_cast<std::size_t>(src[i])];
}

}  // namespace util_detail

class Util {
 public:
  // Cnk[i][j] = C(i, j), 0 where j > i.
  static constexpr std::array<std::array<int, 25>, 25> Cnk = [] {
    std::array<std::array<int, 25>, 25> c{};
    for (int i = 0; i < 25; ++i) {
      c[i][0] = 1;
      for (int j = 1; j <= i; ++j) c[i][j] = c[i - 1][j - 1] + (j < i ? c[i - 1][j] : 0);
    }
    return c;
  }();
  static constexpr std::array<int, 13> fact = [] {
    std::array<int, 13> f{};
    f[0] = 1;
    for (int i = 1; i < 13; ++i) f[i] = f[i - 1] * i;
    return f;
  }();
  // Colour number (U D F B R L) to its facelet letter.
  static constexpr std::string_view ColorMap4to3 = "UDFBRL";

  // Key 0 moves the contents a -> b -> c -> d -> a (a's content goes to b),
  // key 1 exchanges a with c and b with d, key 2 moves them d -> c -> b -> a.
  template <class T>
  static void Swap(std::span<T> arr, int a, int b, int c, int d, int key) {
    util_detail::Swap4(arr[static_cast<std::size_t>(a)], arr[static_cast<std::size_t>(b)],
                       arr[static_cast<std::size_t>(c)], arr[static_cast<std::size_t>(d)], key);
  }
  // Number of inversions mod 2.
  template <class T>
  static int Parity(std::span<const T> arr) {
    int p = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
      for (std::size_t j = i + 1; j < arr.size(); ++j) p ^= arr[i] > arr[j] ? 1 : 0;
    }
    return p;
  }
  // The permutation of eight with Lehmer code idx (first element most
  // significant).
  static void Set8Perm(std::span<std::int8_t, 8> arr, int idx);

  // Move m (0..35) on the 24 edge positions and on the 24 centre positions:
  // the cycles of its face, with key m % 3; a wide turn adds the cycles of
  // the inner layer.
  template <class T>
  static void MoveEdges(std::span<T, 24> arr, int m) {
    util_detail::Permute(arr, util_detail::kEdgeSources[static_cast<std::size_t>(m)]);
  }
  template <class T>
  static void MoveCentres(std::span<T, 24> arr, int m) {
    util_detail::Permute(arr, util_detail::kCentreSources[static_cast<std::size_t>(m)]);
  }

  // Moves of a text: blanks are ignored; U R F D L B and the wide u r f d l
  // b start a move, a "w" after an upper-case letter makes it wide ("Uw2"),
  // then "2" or "'" sets the power; any other character is skipped.
  static std::vector<int> Tomove(std::string_view text);
};

}  // namespace Skarn::Solvers::Cube444
