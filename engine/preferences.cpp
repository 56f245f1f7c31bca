#include "engine/preferences.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/utf8.h"
#include "engine/env.h"

namespace engine {
namespace {

using Json = nlohmann::json;

}  // namespace

void Preferences::Open(std::filesystem::path file) {
  file_ = std::move(file);
  entries_.clear();
  std::optional<std::string> text = PosixEnv().ReadFile(file_.string());
  if (!text) return;
  Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  bool valid = json.is_object();
  std::map<std::string, Entry, std::less<>> loaded;
  for (auto it = json.begin(); valid && it != json.end(); ++it) {
    const Json& value = it.value();
    if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
        value.get<std::int64_t>() <= INT32_MAX) {
      loaded.emplace(it.key(), Entry(value.get<int>()));
    } else if (value.is_number_float()) {
      loaded.emplace(it.key(), Entry(value.get<float>()));
    } else if (value.is_string()) {
      loaded.emplace(it.key(), Entry(value.get<std::string>()));
    } else {
      valid = false;
    }
  }
  if (!valid) {
    log_.Warning("Preferences file " + file_.string() + " is corrupt; starting with none");
    return;
  }
  entries_ = std::move(loaded);
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
  auto it = entries_.find(key);
  // get_if gives null when the entry holds another type, so a wrong type looks just like an absent
  // key and nothing is converted.
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return std::string(value ? std::string_view(*value) : fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, Entry(value)); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, Entry(value)); }
void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, Entry(std::string(value)));
}

bool Preferences::HasKey(std::string_view key) const { return entries_.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  // An absent key changes nothing, so the file is not rewritten.
  if (it == entries_.end()) return;
  entries_.erase(it);
  Save();
}

void Preferences::DeleteAll() {
  entries_.clear();
  Save();
}

// Why the file could not hold this entry, or nullptr. JSON has no NaN, no
// infinities and no text that is not UTF-8; one such entry would make the
// whole file unwritable or unreadable.
const char* Preferences::Unstorable(std::string_view key, const Entry& value) {
  if (!base::IsUtf8(key)) return "the key is not UTF-8";
  if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
    return "the float is not finite";
  }
  if (const std::string* text = std::get_if<std::string>(&value); text && !base::IsUtf8(*text)) {
    return "the text is not UTF-8";
  }
  return nullptr;
}

void Preferences::Set(std::string_view key, Entry value) {
  // Checked before the map is touched, so a refused value leaves the old one in place: after 0.1
  // and then NaN, the key still reads 0.1.
  if (const char* why = Unstorable(key, value)) {
    log_.Error(std::string("Preferences refuse a value: ") + why);
    return;
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    // Replaces the type along with the value, so a key that held text can become an int.
    it->second = std::move(value);
  }
  // The result is not passed on. After a failed write the new value stays in memory, and the next
  // save that works includes it, since Save writes the whole map.
  Save();
}

bool Preferences::Save() const {
  if (file_.empty()) return true;
  Json json = Json::object();
  for (const auto& [key, entry] : entries_) {
    Json& slot = json[key];  // clang 14 cannot capture a structured binding
    std::visit([&slot](const auto& value) { slot = value; }, entry);
  }
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  // Written beside and renamed over, so a crash never leaves half a file.
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << json.dump(2) << '\n';
    if (!out.flush()) {
      log_.Error("Cannot write preferences file " + temporary.string());
      return false;
    }
  }
  std::filesystem::rename(temporary, file_, error);
  if (error) {
    log_.Error("Cannot write preferences file " + file_.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace engine
