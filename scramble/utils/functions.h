#pragma once
// Arithmetic and selection helpers shared by the puzzles and solvers.

#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "scramble/utils/assertion.h"
#include "scramble/utils/megaminx_face.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Utils {

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Appends the text of one item; a null item (empty optional, null pointer)
// has no text. Returns false for a null item.
template <class T>
bool AppendText(std::string& out, const T& item) {
  if constexpr (IsOptional<T>::value) {
    return item.has_value() && AppendText(out, *item);
  } else if constexpr (std::is_pointer_v<T>) {
    if (item == nullptr) return false;
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
      out += item;
      return true;
    } else {
      return AppendText(out, *item);
    }
  } else if constexpr (std::is_same_v<T, char>) {
    out += item;
    return true;
  } else if constexpr (std::is_arithmetic_v<T>) {
    out += std::to_string(item);
    return true;
  } else {
    out += std::string_view(item);
    return true;
  }
}

}  // namespace detail

class Functions {
 public:
  // The items' texts joined by `separator` ("," when null). A null item adds
  // no text but keeps its separators, so {"a", null, "b"} gives "a,,b".
  template <class Range>
  static std::string Join(const Range& items, const char* separator = nullptr) {
    const std::string_view sep = separator == nullptr ? std::string_view(",") : separator;
    std::string out;
    bool first = true;
    for (const auto& item : items) {
      if (!first) out += sep;
      first = false;
      detail::AppendText(out, item);
    }
    return out;
  }

  // One element chosen uniformly by reservoir sampling: the k-th element
  // (from 1) replaces the choice when Next(k) is 0. Exactly one draw per
  // element; an empty sequence is an assertion failure.
  template <class Range>
  static auto Choose(RandomRef random, const Range& items)
      -> std::remove_cvref_t<decltype(*std::begin(items))> {
    using Element = std::remove_cvref_t<decltype(*std::begin(items))>;
    std::optional<Element> chosen;
    std::uint32_t k = 0;
    for (const auto& item : items) {
      ++k;
      if (random.Next(k) == 0) chosen = item;
    }
    Assertion::Assert(chosen.has_value(), "Choose: empty sequence");
    return *chosen;
  }

  // Number of 1 bits of the 32-bit value.
  static int BitCount(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((v * 0x01010101u) >> 24);
  }

  // x mod m in 0..m-1, also for negative x.
  static int Modulo(int x, int m) {
    Assertion::Assert(m > 0, "m must be > 0");
    const int r = x % m;
    return r < 0 ? r + m : r;
  }

  // The face opposite cube face f (U/D, R/L, F/B).
  static int OppositeFace(int f) { return (f + 3) % 6; }

  // The Megaminx face opposite `face`: U/D, Bl/Dr, Br/Dl, R/Dbl, F/B, L/Dbr.
  // A value outside the twelve faces throws std::out_of_range.
  static Puzzles::MegaminxFace OppositeFace(Puzzles::MegaminxFace face) {
    const int f = static_cast<int>(face);
    if (f < 0 || f >= Puzzles::kMegaminxFaceCount) {
      throw std::out_of_range("face: not a Megaminx face");
    }
    // Face k of one half faces face kPartner[k] of the other (an involution).
    static constexpr int kPartner[6] = {0, 1, 5, 4, 3, 2};
    return static_cast<Puzzles::MegaminxFace>(f < 6 ? 6 + kPartner[f] : kPartner[f - 6]);
  }
};

}  // namespace Skarn::Utils
