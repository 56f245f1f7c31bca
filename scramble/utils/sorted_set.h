#pragma once
// A set kept in ascending order of the elements' own comparison.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace Skarn::Utils {

template <class T>
class SortedSet {
 public:
  // Inserts in order; an element already present throws std::invalid_argument.
  void Add(const T& element) {
    if (!elements_.insert(element).second) {
      throw std::invalid_argument("SortedSet::Add: an item with the same key is already present");
    }
  }
  bool Contains(const T& element) const { return elements_.count(element) != 0; }
  // Smallest and largest element; empty when the set is.
  std::optional<T> Min() const {
    if (elements_.empty()) return std::nullopt;
    return *elements_.begin();
  }
  std::optional<T> Max() const {
    if (elements_.empty()) return std::nullopt;
    return *elements_.rbegin();
  }
  // Copies the elements in ascending order into `array` from `index` on.
  void CopyTo(std::vector<T>& array, std::size_t index = 0) const {
    if (index > array.size() || array.size() - index < elements_.size()) {
      throw std::invalid_argument("SortedSet::CopyTo: destination too small");
    }
    std::copy(elements_.begin(), elements_.end(),
              array.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void Clear() { elements_.clear(); }
  std::size_t Count() const { return elements_.size(); }

 private:
  std::set<T> elements_;
};

}  // namespace Skarn::Utils
