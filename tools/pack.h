#pragma once
// Builds an app's content folder from its source tree:
//   SRC/lua/**.lua          -> lua/lua[_folder...].quarn, each script as "<Name>.lua.bytes"
//                              ("Logic/Sub/Thing.lua" -> lua/lua_logic_sub.quarn, Thing.lua.bytes)
//   SRC/packages/<path>/*   -> <path>.quarn (lower case), one asset per file
//   SRC/packages.json       -> direct dependencies: {"<path>": ["<path>", ...]}
//   SRC/resources/**        -> resources.quarn, the built-in resources, entries
//                              named by their path below resources/ ("Sound/click.wav");
//                              not listed in the manifest or "files.txt"
// plus the manifest package "StreamingAssets", "files.txt" (path|sha256|size
// per package) and "version.txt". The same input gives byte-identical output.
// Files and folders whose names start with "." are skipped.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_format.h"
#include "engine/env.h"

namespace tools {

struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PackOptions {
  std::filesystem::path source;
  std::filesystem::path output;
  std::string version{engine::kDefaultVersion};
  // More folders whose files join the built-in resources (made at build
  // time), as if they were below SRC/resources/.
  std::vector<std::filesystem::path> resources = {};
  // Where the source is read and the output written; default: the disk.
  engine::Env* files = nullptr;
};

// Throws PackError for key collisions, duplicate names, unsafe paths,
// unknown or cyclic dependencies and unreadable input.
void Pack(const PackOptions& options);

// What to warn about a content version that is not the host's (the host
// empties and unpacks such content again on every start), or "" for the
// host's own.
std::string VersionWarning(std::string_view version);

}  // namespace tools
