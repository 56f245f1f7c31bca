#pragma once
// Helpers for nested (jagged) arrays, held as std::vector of std::vector.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "scramble/utils/assertion.h"
#include "scramble/utils/linked_hash_map.h"

namespace Skarn::Utils {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

class ArrayExtension {
 public:
  template <class T>
  using Array2 = std::vector<std::vector<T>>;
  template <class T>
  using Array3 = std::vector<Array2<T>>;

  // l1 arrays of l2 default elements; negative lengths are assertion failures.
  template <class T>
  static Array2<T> New(int l1, int l2) {
    Assertion::Assert(l1 >= 0 && l2 >= 0, "ArrayExtension::New: negative length");
    return Array2<T>(static_cast<std::size_t>(l1), std::vector<T>(static_cast<std::size_t>(l2)));
  }
  template <class T>
  static Array3<T> New(int l1, int l2, int l3) {
    Assertion::Assert(l1 >= 0 && l2 >= 0 && l3 >= 0, "ArrayExtension::New: negative length");
    return Array3<T>(static_cast<std::size_t>(l1), New<T>(l2, l3));
  }

  // Copies every innermost array of `source` into `destination` at the same
  // place. Both must have the same shape (assertion failure otherwise).
  template <class T>
  static void DeepCopyTo(const std::vector<T>& source, std::vector<T>& destination) {
    Assertion::Assert(source.size() == destination.size(), "DeepCopyTo: shapes differ");
    if constexpr (detail::IsVector<T>::value) {
      for (std::size_t i = 0; i < source.size(); ++i) DeepCopyTo(source[i], destination[i]);
    } else {
      for (std::size_t i = 0; i < source.size(); ++i) destination[i] = source[i];
    }
  }

  template <class T>
  static void Fill(std::vector<T>& array, const T& value) {
    for (auto& element : array) element = value;
  }

  // True when both have the same shape and equal elements position by
  // position; different shapes are an assertion failure.
  template <class T>
  static bool DeepEquals(const std::vector<T>& a, const std::vector<T>& b) {
    Assertion::Assert(a.size() == b.size(), "DeepEquals: shapes differ");
    for (std::size_t i = 0; i < a.size(); ++i) {
      if constexpr (detail::IsVector<T>::value) {
        if (!DeepEquals(a[i], b[i])) return false;
      } else {
        if (!(a[i] == b[i])) return false;
      }
    }
    return true;
  }

  // 0 for a missing array; else h = 1, h = 31 h + element (an inner array's
  // own deep hash), wrapping in 32 bits.
  template <class T>
  static std::int32_t DeepHashCode(const std::vector<T>* array) {
    if (array == nullptr) return 0;
    std::uint32_t h = 1;
    for (const auto& element : *array) {
      if constexpr (detail::IsVector<T>::value) {
        h = h * 31u + static_cast<std::uint32_t>(DeepHashCode(&element));
      } else {
        h = h * 31u + static_cast<std::uint32_t>(element);
      }
    }
    return static_cast<std::int32_t>(h);
  }

  // A new map from each value to its key, in the given map's order; a value
  // seen twice throws std::invalid_argument.
  template <class K, class V, class H, class E>
  static Puzzles::LinkedHashMap<V, K> ReverseHashMap(
      const Puzzles::LinkedHashMap<K, V, H, E>& map) {
    Puzzles::LinkedHashMap<V, K> reversed;
    for (const auto& [key, value] : map) reversed.Add(value, key);
    return reversed;
  }
  // The same, with the reversed map's own key hashing and equality (for keys
  // compared by value, such as shared puzzle positions).
  template <class ReversedHash, class ReversedEqual, class K, class V, class H, class E>
  static Puzzles::LinkedHashMap<V, K, ReversedHash, ReversedEqual> ReverseHashMap(
      const Puzzles::LinkedHashMap<K, V, H, E>& map) {
    Puzzles::LinkedHashMap<V, K, ReversedHash, ReversedEqual> reversed;
    for (const auto& [key, value] : map) reversed.Add(value, key);
    return reversed;
  }
};

}  // namespace Skarn::Utils
