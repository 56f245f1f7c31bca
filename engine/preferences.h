#pragma once
// User preferences: ints, floats and strings by key, kept in a JSON file.
// Every change is written through at once, so nothing is lost on a crash.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/log.h"

namespace engine {

class Preferences {
 public:
  // A store in memory only until Open names its file.
  explicit Preferences(Log& log) : log_(log) {}

  // Loads the file (missing: an empty store). A file that is not a JSON
  // object of ints, floats and strings gives one warning and an empty store.
  void Open(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // Each refuses, with an error line, what the file cannot hold: a key or
  // text that is not UTF-8, a float that is not finite.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file (creating its folder); an error line when that fails.
  bool Save() const;

 private:
  using Entry = std::variant<int, float, std::string>;
  static const char* Unstorable(std::string_view key, const Entry& value);
  template <class T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Entry value);

  Log& log_;
  std::filesystem::path file_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
