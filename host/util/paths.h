#pragma once
// Where the app keeps its files: the writable data directory, the read-only
// packaged content and the preferences file, and the one recursive delete
// the host is allowed to do (confined to the data directory).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Env;
}

namespace host {

struct PathSettings {
  std::string dataDir;         // absolute, ends in "/"
  std::string contentDir;      // absolute, ends in "/"
  std::string engineDataPath;  // the executable's folder, no trailing "/"
};

// The folder holding the running executable, without a trailing "/".
std::string ExecutableDir();

// `dir` made absolute (against the working directory), normalised and ending
// in "/".
std::string SlashedAbsolute(std::string_view dir);

// $XDG_DATA_HOME/tessel/, or ~/.local/share/tessel/ when that variable is
// unset, empty or relative. The variables come from `env` (tests give a
// MemoryEnv); the home directory from $HOME, else the user database.
std::string DefaultDataDir(const engine::Env& env);
// $XDG_CONFIG_HOME/tessel/preferences.json, or the same below ~/.config/.
std::string DefaultPreferencesFile(const engine::Env& env);
// StreamingAssets/ beside the executable.
std::string DefaultContentDir();
// The defaults above (an empty data directory when there is no home
// directory, so nothing can be deleted), with the executable's folder.
PathSettings DefaultPaths(const engine::Env& env);

// The current runtime's settings, which Util and AppConst read.
const PathSettings& CurrentPaths();

// Whether `path` is `root` itself or lies below it, comparing normalised
// absolute paths component by component (so "/x/tessel-old" is not inside
// "/x/tessel/"). No link is resolved.
bool IsSameOrInside(const std::filesystem::path& root, const std::filesystem::path& path);

// Creates the data directory (and its missing parents) with mode 0700 for
// the directory itself, through the current runtime's files. Returns false,
// with an error line, on failure.
bool EnsureDataDirectory(const std::string& dataDir);

// Deletes `path` and everything below it, through the current runtime's
// files, refusing with an error line any path that is not the data
// directory or inside it, and any path reached through a link below the
// data directory. A link is removed, never its target. Returns whether the
// path is gone.
bool DeleteInDataDirectory(const std::filesystem::path& path, const std::string& dataDir);
bool DeleteInDataDirectory(const std::filesystem::path& path);  // CurrentPaths().dataDir

}  // namespace host
