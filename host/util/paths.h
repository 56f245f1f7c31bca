#pragma once
// Where the app keeps its files: the writable data directory, the read-only
// packaged content and the preferences file, and the one recursive delete
// the host is allowed to do (confined to the data directory).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct PathSettings {
  std::string data_dir;          // absolute, ends in "/"
  std::string content_dir;       // absolute, ends in "/"
  std::string engine_data_path;  // the executable's folder, no trailing "/"
};

// Reads an environment variable; injectable so tests need not touch the
// process environment.
using EnvLookup = std::optional<std::string> (*)(const char* name);
std::optional<std::string> ProcessEnv(const char* name);

// The folder holding the running executable, without a trailing "/".
std::string ExecutableDir();

// `dir` made absolute (against the working directory), normalised and ending
// in "/".
std::string SlashedAbsolute(std::string_view dir);

// $XDG_DATA_HOME/tessel/, or ~/.local/share/tessel/ when that variable is
// unset, empty or relative.
std::string DefaultDataDir(EnvLookup env = ProcessEnv);
// $XDG_CONFIG_HOME/tessel/preferences.json, or the same below ~/.config/.
std::string DefaultPreferencesFile(EnvLookup env = ProcessEnv);
// StreamingAssets/ beside the executable.
std::string DefaultContentDir();

// The process-wide settings that Util and AppConst read. The executable sets
// them once at start; until then they hold the defaults (an empty data
// directory when there is no home directory).
const PathSettings& CurrentPaths();
void SetCurrentPaths(PathSettings settings);

// Whether `path` is `root` itself or lies below it, comparing normalised
// absolute paths component by component (so "/x/tessel-old" is not inside
// "/x/tessel/"). No link is resolved.
bool IsSameOrInside(const std::filesystem::path& root, const std::filesystem::path& path);

// Creates the data directory (and its missing parents) with mode 0700 for
// the directory itself. Returns false, with an error line, on failure.
bool EnsureDataDirectory(const std::string& data_dir);

// Deletes `path` and everything below it, refusing with an error line any
// path that is not the data directory or inside it, and any path reached
// through a link below the data directory. A link is removed, never its
// target. Returns whether the path is gone.
bool DeleteInDataDirectory(const std::filesystem::path& path, const std::string& data_dir);
bool DeleteInDataDirectory(const std::filesystem::path& path);  // CurrentPaths().data_dir

}  // namespace host
