#pragma once
// A second, minimal set of the helpers, kept separate from Utils: join fails
// on a null item, choose returns a default element for an empty sequence.

#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "scramble/utils/array_extension.h"
#include "scramble/utils/functions.h"
#include "scramble/utils/linked_hash_map.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Puzzles {

class GwtSafeUtils {
 public:
  // Items joined by `separator`; a null item throws std::invalid_argument.
  template <class Range>
  static std::string join(const Range& items, const std::string& separator) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
      if (!first) out += separator;
      first = false;
      if (!Utils::detail::AppendText(out, item)) throw std::invalid_argument("join: null item");
    }
    return out;
  }

  // Reservoir sampling with one draw per element, like Functions::Choose;
  // an empty sequence gives a default element.
  template <class Range>
  static auto choose(Utils::RandomRef random, const Range& items)
      -> std::remove_cvref_t<decltype(*std::begin(items))> {
    std::remove_cvref_t<decltype(*std::begin(items))> chosen{};
    std::uint32_t k = 0;
    for (const auto& item : items) {
      if (random.Next(++k) == 0) chosen = item;
    }
    return chosen;
  }

  template <class T>
  static std::vector<T> deepCopy(const std::vector<T>& source) {
    return source;
  }

  template <class K, class V, class H, class E>
  static LinkedHashMap<V, K> reverseHashMap(const LinkedHashMap<K, V, H, E>& map) {
    LinkedHashMap<V, K> reversed;
    for (const K& key : map.Keys()) reversed.Set(map[key], key);
    return reversed;
  }
};

}  // namespace Skarn::Puzzles
