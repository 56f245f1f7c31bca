#pragma once
// A hash map that remembers insertion order: puzzle states keep their
// successors in one, so scramble generation walks them in a fixed order.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Skarn::Puzzles {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class LinkedHashMap {
 public:
  using Pair = std::pair<K, V>;
  using const_iterator = typename std::vector<Pair>::const_iterator;

  LinkedHashMap() = default;
  explicit LinkedHashMap(std::size_t capacity, const Hash& hash = Hash(),
                         const KeyEqual& equal = KeyEqual())
      : dict_(capacity, hash, equal) {
    list_.reserve(capacity);
  }
  LinkedHashMap(std::initializer_list<Pair> pairs) { StoreAll(pairs); }
  // From a sequence of pairs; a repeated key keeps its first position and its
  // last value. A null source is an invalid argument.
  template <class Range>
  explicit LinkedHashMap(const Range* source, const Hash& hash = Hash(),
                         const KeyEqual& equal = KeyEqual())
      : dict_(0, hash, equal) {
    if (source == nullptr) throw std::invalid_argument("source");
    StoreAll(*source);
  }

  // Appends the pair; a key already present throws std::invalid_argument and
  // leaves the map unchanged.
  void Add(const K& key, const V& value) {
    if (dict_.find(key) != dict_.end()) {
      throw std::invalid_argument(
          "LinkedHashMap::Add: an item with the same key is already present");
    }
    list_.emplace_back(key, value);
    try {
      dict_.emplace(key, list_.size() - 1);
    } catch (...) {
      list_.pop_back();
      throw;
    }
  }
  void Add(const Pair& pair) { Add(pair.first, pair.second); }

  // The value of `key`; std::out_of_range when missing.
  const V& Get(const K& key) const {
    const auto it = dict_.find(key);
    if (it == dict_.end()) throw std::out_of_range("LinkedHashMap: key not found");
    return list_[it->second].second;
  }
  const V& operator[](const K& key) const { return Get(key); }

  // Replaces the value in place (the key keeps its position) or appends.
  void Set(const K& key, const V& value) {
    const auto it = dict_.find(key);
    if (it == dict_.end()) {
      Add(key, value);
    } else {
      list_[it->second].second = value;
    }
  }

  bool ContainsKey(const K& key) const { return dict_.find(key) != dict_.end(); }
  bool TryGetValue(const K& key, V& value) const {
    const auto it = dict_.find(key);
    if (it == dict_.end()) {
      value = V();
      return false;
    }
    value = list_[it->second].second;
    return true;
  }
  std::size_t Count() const { return list_.size(); }
  bool IsReadOnly() const { return false; }
  void Clear() {
    dict_.clear();
    list_.clear();
  }

  // Removes the key and re-indexes every later pair; false when missing.
  bool Remove(const K& key) {
    const auto it = dict_.find(key);
    if (it == dict_.end()) return false;
    const std::size_t index = it->second;
    dict_.erase(it);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < list_.size(); ++i) dict_[list_[i].first] = i;
    return true;
  }

  // The key's position when present with this value, else -1.
  std::ptrdiff_t IndexOf(const K& key, const V& value) const {
    const auto it = dict_.find(key);
    if (it == dict_.end() || !(list_[it->second].second == value)) return -1;
    return static_cast<std::ptrdiff_t>(it->second);
  }
  bool Contains(const Pair& pair) const { return IndexOf(pair.first, pair.second) >= 0; }
  bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }
  // Copies the pairs in order into `array` from `index` on.
  void CopyTo(std::vector<Pair>& array, std::size_t index) const {
    if (index > array.size() || array.size() - index < list_.size()) {
      throw std::invalid_argument("LinkedHashMap::CopyTo: destination too small");
    }
    std::copy(list_.begin(), list_.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // Snapshots in insertion order; later changes do not show in them.
  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(list_.size());
    for (const auto& pair : list_) keys.push_back(pair.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(list_.size());
    for (const auto& pair : list_) values.push_back(pair.second);
    return values;
  }

  const_iterator begin() const { return list_.begin(); }
  const_iterator end() const { return list_.end(); }

 private:
  template <class Range>
  void StoreAll(const Range& pairs) {
    for (const auto& pair : pairs) Set(pair.first, pair.second);
  }

  std::unordered_map<K, std::size_t, Hash, KeyEqual> dict_;
  std::vector<Pair> list_;
};

}  // namespace Skarn::Puzzles
