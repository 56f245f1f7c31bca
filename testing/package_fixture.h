#pragma once
// Resource packages for tests, built from a small source tree with the
// packer that builds the app's own content.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/env.h"

namespace testkit {

struct PackageTree {
  // Source files below the tree's root, e.g. "packages/ui/prompt/Panel.prefab.json"
  // (a folder under packages/ is one package) -> content.
  std::map<std::string, std::string> files = {};
  // Direct dependencies by package folder: {"p", {"x", "y"}}.
  std::map<std::string, std::vector<std::string>> dependencies = {};
};

// Writes the packages, the manifest package, the file list and the version
// file into `dataDir` of `files` (the source tree goes to a temporary
// folder there).
void PackInto(const PackageTree& tree, const std::filesystem::path& dataDir,
              engine::Env& files = engine::PosixEnv());

// Rewrites the manifest package in `dataDir` so that the listed package
// paths come first, in that order (the packer lists them sorted).
void ReorderManifest(const std::filesystem::path& dataDir, const std::vector<std::string>& first,
                     engine::Env& files = engine::PosixEnv());

// The first 24 bytes of a PNG picture of that size: enough for its header.
std::string PngHeader(int width, int height);

}  // namespace testkit
