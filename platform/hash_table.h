#pragma once
// The platform's key-value table as the scripts hold it: string keys, each
// value a string, an int or a double, kept as the kind it was stored as.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class HashTable {
 public:
  using Value = std::variant<std::string, std::int32_t, double>;

  void Set(std::string key, Value value) {
    entries_.insert_or_assign(std::move(key), std::move(value));
  }
  // nullptr for an absent key.
  const Value* Find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, Value, std::less<>> entries_;
};

}  // namespace platform
