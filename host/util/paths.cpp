#include "host/util/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "host/bus/host_log.h"

namespace host {
namespace fs = std::filesystem;
namespace {

bool UsableDir(const std::optional<std::string>& value) {
  return value && !value->empty() && fs::path(*value).is_absolute();
}

std::string HomeDir(EnvLookup env) {
  if (auto home = env("HOME"); UsableDir(home)) return *home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  throw std::runtime_error("cannot find the home directory");
}

// The folder `variable` names, or `fallback` below the home directory.
std::string XdgDir(EnvLookup env, const char* variable, const char* fallback) {
  if (auto dir = env(variable); UsableDir(dir)) return *dir;
  return HomeDir(env) + "/" + fallback;
}

// Normalised absolute form split into its non-empty components.
std::vector<fs::path> Components(const fs::path& path) {
  std::vector<fs::path> parts;
  for (const fs::path& part : fs::absolute(path).lexically_normal()) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

fs::path Join(const std::vector<fs::path>& parts, std::size_t count) {
  fs::path joined;
  for (std::size_t i = 0; i < count; ++i) joined /= parts[i];
  return joined;
}

bool IsLink(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

std::optional<std::string> ProcessEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string ExecutableDir() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path().string();
  return exe.parent_path().string();
}

std::string SlashedAbsolute(std::string_view dir) {
  std::string text = fs::absolute(fs::path(dir)).lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string DefaultDataDir(EnvLookup env) {
  return SlashedAbsolute(XdgDir(env, "XDG_DATA_HOME", ".local/share") + "/tessel");
}

std::string DefaultPreferencesFile(EnvLookup env) {
  return (fs::path(XdgDir(env, "XDG_CONFIG_HOME", ".config")) / "tessel" / "preferences.json")
      .lexically_normal()
      .string();
}

std::string DefaultContentDir() { return SlashedAbsolute(ExecutableDir() + "/StreamingAssets"); }

namespace {

// Without a home directory there is no default data directory; it stays
// empty (so nothing can be deleted) until the executable sets one.
PathSettings DefaultPaths() {
  PathSettings settings{"", DefaultContentDir(), ExecutableDir()};
  try {
    settings.data_dir = DefaultDataDir();
  } catch (const std::runtime_error&) {
  }
  return settings;
}

PathSettings& MutablePaths() {
  static PathSettings settings = DefaultPaths();
  return settings;
}

}  // namespace

const PathSettings& CurrentPaths() { return MutablePaths(); }

void SetCurrentPaths(PathSettings settings) { MutablePaths() = std::move(settings); }

bool IsSameOrInside(const fs::path& root, const fs::path& path) {
  if (root.empty() || path.empty()) return false;
  const auto root_parts = Components(root);
  const auto path_parts = Components(path);
  if (path_parts.size() < root_parts.size()) return false;
  for (std::size_t i = 0; i < root_parts.size(); ++i) {
    if (root_parts[i] != path_parts[i]) return false;
  }
  return true;
}

bool EnsureDataDirectory(const std::string& data_dir) {
  const auto parts = Components(data_dir);
  const fs::path dir = Join(parts, parts.size());
  std::error_code error;
  if (fs::is_directory(dir, error)) return true;
  fs::create_directories(dir.parent_path(), error);
  if (!error && mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    error = std::error_code(errno, std::generic_category());
  }
  if (!error && chmod(dir.c_str(), 0700) != 0) {
    error = std::error_code(errno, std::generic_category());
  }
  if (error || !fs::is_directory(dir)) {
    detail::LogError("cannot create the data directory " + dir.string() + ": " +
                     (error ? error.message() : "not a directory"));
    return false;
  }
  return true;
}

bool DeleteInDataDirectory(const fs::path& path, const std::string& data_dir) {
  if (path.empty() || data_dir.empty()) {
    detail::LogError("refusing to delete an empty path");
    return false;
  }
  const auto root_parts = Components(data_dir);
  const auto path_parts = Components(path);
  // A data directory at the file-system root would make the guard useless.
  if (root_parts.size() < 2 || !IsSameOrInside(data_dir, path)) {
    detail::LogError("refusing to delete outside the data directory: " + path.string());
    return false;
  }
  // Every folder between the data directory and the target must be a real
  // folder: a link there would carry the delete elsewhere.
  for (std::size_t depth = root_parts.size() + 1; depth < path_parts.size(); ++depth) {
    if (IsLink(Join(path_parts, depth))) {
      detail::LogError("refusing to delete through a link: " + path.string());
      return false;
    }
  }
  std::error_code error;
  fs::remove_all(Join(path_parts, path_parts.size()), error);  // removes links, not targets
  if (error) {
    detail::LogError("cannot delete " + path.string() + ": " + error.message());
    return false;
  }
  return true;
}

bool DeleteInDataDirectory(const fs::path& path) {
  return DeleteInDataDirectory(path, CurrentPaths().data_dir);
}

}  // namespace host
