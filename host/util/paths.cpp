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

#include "engine/env.h"
#include "host/bus/host_log.h"
#include "host/runtime.h"
#include "host/util/app_const.h"

namespace host {
namespace fs = std::filesystem;
namespace {

bool UsableDir(const std::optional<std::string>& value) {
  return value && !value->empty() && fs::path(*value).is_absolute();
}

std::string HomeDir(const engine::Env& env) {
  if (auto home = env.GetEnv("HOME"); UsableDir(home)) return *home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  throw std::runtime_error("cannot find the home directory; give --data and --prefs");
}

// The folder `variable` names, or `fallback` below the home directory.
std::string XdgDir(const engine::Env& env, const char* variable, const char* fallback) {
  if (auto dir = env.GetEnv(variable); UsableDir(dir)) return *dir;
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

engine::Env& Files() { return Runtime::Current().files(); }

}  // namespace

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

std::string DefaultDataDir(const engine::Env& env) {
  return SlashedAbsolute(XdgDir(env, "XDG_DATA_HOME", ".local/share") + "/tessel");
}

std::string DefaultPreferencesFile(const engine::Env& env) {
  return (fs::path(XdgDir(env, "XDG_CONFIG_HOME", ".config")) / "tessel" / "preferences.json")
      .lexically_normal()
      .string();
}

std::string DefaultContentDir() {
  return SlashedAbsolute(ExecutableDir() + "/" + std::string(AppConst::AssetDir));
}

// Without a home directory there is no default data directory; it stays
// empty (so nothing can be deleted) until the executable sets one.
PathSettings DefaultPaths(const engine::Env& env) {
  PathSettings settings{"", DefaultContentDir(), ExecutableDir()};
  try {
    settings.dataDir = DefaultDataDir(env);
  } catch (const std::runtime_error&) {
  }
  return settings;
}

const PathSettings& CurrentPaths() { return Runtime::Current().paths(); }

bool IsSameOrInside(const fs::path& root, const fs::path& path) {
  if (root.empty() || path.empty()) return false;
  const auto rootParts = Components(root);
  const auto pathParts = Components(path);
  if (pathParts.size() < rootParts.size()) return false;
  for (std::size_t i = 0; i < rootParts.size(); ++i) {
    if (rootParts[i] != pathParts[i]) return false;
  }
  return true;
}

bool EnsureDataDirectory(const std::string& dataDir) {
  const auto parts = Components(dataDir);
  const std::string dir = Join(parts, parts.size()).string();
  if (Files().IsDirectory(dir)) return true;
  std::string error;
  if (!Files().CreatePrivateDirectory(dir, &error)) {
    detail::LogError("cannot create the data directory " + dir + ": " + error);
    return false;
  }
  return true;
}

bool DeleteInDataDirectory(const fs::path& path, const std::string& dataDir) {
  if (path.empty() || dataDir.empty()) {
    detail::LogError("refusing to delete an empty path");
    return false;
  }
  const auto rootParts = Components(dataDir);
  const auto pathParts = Components(path);
  // A data directory at the file-system root would make the guard useless.
  if (rootParts.size() < 2 || !IsSameOrInside(dataDir, path)) {
    detail::LogError("refusing to delete outside the data directory: " + path.string());
    return false;
  }
  // Every folder between the data directory and the target must be a real
  // folder: a link there would carry the delete elsewhere.
  for (std::size_t depth = rootParts.size() + 1; depth < pathParts.size(); ++depth) {
    if (Files().IsLink(Join(pathParts, depth).string())) {
      detail::LogError("refusing to delete through a link: " + path.string());
      return false;
    }
  }
  std::string error;
  if (!Files().RemoveAll(Join(pathParts, pathParts.size()).string(), &error)) {
    detail::LogError("cannot delete " + path.string() + ": " + error);
    return false;
  }
  return true;
}

bool DeleteInDataDirectory(const fs::path& path) {
  return DeleteInDataDirectory(path, CurrentPaths().dataDir);
}

}  // namespace host
