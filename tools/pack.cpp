#include "tools/pack.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/sha256.h"
#include "engine/content_format.h"
#include "engine/env.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/package.h"

namespace tools {
namespace fs = std::filesystem;
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every read and write goes through the options' files.
Bytes ReadAll(const engine::Env& env, const fs::path& path) {
  std::optional<Bytes> bytes = env.ReadBytes(path.string());
  if (!bytes) throw PackError("cannot read " + path.string());
  return *std::move(bytes);
}

void WriteAll(engine::Env& env, const fs::path& path, const Bytes& bytes) {
  std::string error;
  if (!env.CreateDirectories(path.parent_path().string(), &error) ||
      !env.WriteFile(path.string(),
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     &error)) {
    throw PackError("cannot write " + path.string());
  }
}

// Names end up in package paths and in "files.txt": keep them plain.
void CheckSafeName(const engine::Env& env, const fs::path& path) {
  const std::string name = path.filename().string();
  for (unsigned char c : name)
    if (c < 0x20 || c == '|' || c == '\\' || c == 0x7f)
      throw PackError("unsafe file name: " + path.string());
  if (env.IsLink(path.string())) throw PackError("symbolic links are not packed: " + path.string());
}

bool Hidden(const fs::path& path) { return path.filename().string().starts_with("."); }

void CollectFiles(const engine::Env& env, const fs::path& folder, std::vector<fs::path>& files) {
  for (const std::string& name : env.ListFolder(folder.string())) {
    const fs::path path = folder / name;
    CheckSafeName(env, path);
    if (Hidden(path)) continue;  // a hidden folder is not entered
    if (env.IsDirectory(path.string())) {
      CollectFiles(env, path, files);
    } else if (env.IsRegularFile(path.string())) {
      files.push_back(path);
    }
  }
}

// Regular files below `root`, skipping hidden ones, in sorted order.
std::vector<fs::path> FilesBelow(const engine::Env& env, const fs::path& root) {
  std::vector<fs::path> files;
  if (!env.IsDirectory(root.string())) return files;
  CollectFiles(env, root, files);
  std::sort(files.begin(), files.end());
  return files;
}

// One package being assembled: its assets and where its inputs came from.
struct PendingPackage {
  std::string origin;  // the source folder, for messages
  std::vector<engine::PackageInput> assets;
  std::vector<std::string> dependencies;
};

using PackageMap = std::map<std::string, PendingPackage>;  // by output path

void AddPackage(PackageMap& packages, const std::string& path, const std::string& origin) {
  // emplace leaves an existing entry alone. The same origin just means another file of that
  // folder; another origin is a collision, as with "lua/Logic/Sub" and "lua/Logic_Sub", which both
  // give "lua/lua_logic_sub.quarn".
  auto [it, fresh] = packages.emplace(path, PendingPackage{origin, {}, {}});
  if (!fresh && it->second.origin != origin)
    throw PackError("'" + it->second.origin + "' and '" + origin + "' both pack into " + path);
}

void CollectScripts(const engine::Env& env, const fs::path& root, PackageMap& packages) {
  for (const fs::path& file : FilesBelow(env, root)) {
    if (file.extension() != ".lua") continue;
    const fs::path relative = file.lexically_relative(root);
    const std::string folder = relative.parent_path().generic_string();
    const std::string path = engine::ScriptPackagePath(engine::ScriptPackageKey(folder));
    AddPackage(packages, path, std::string(engine::kScriptFolder) + "/" + folder);
    packages[path].assets.push_back({relative.filename().string() + ".bytes", ReadAll(env, file)});
  }
}

void CollectResources(const engine::Env& env, const fs::path& root, PackageMap& packages) {
  for (const fs::path& file : FilesBelow(env, root)) {
    const std::string folder = file.parent_path().lexically_relative(root).generic_string();
    if (folder == ".")
      throw PackError("files directly in packages/ belong to no package: " + file.string());
    const std::string path = engine::ResourcePackagePath(folder);
    AddPackage(packages, path, "packages/" + folder);
    packages[path].assets.push_back({file.filename().string(), ReadAll(env, file)});
  }
}

void ReadDependencies(const engine::Env& env, const fs::path& file, PackageMap& packages) {
  if (!env.Exists(file.string())) return;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(ReadAll(env, file));
  } catch (const std::exception& e) {
    throw PackError(file.string() + ": " + e.what());
  }
  if (!root.is_object()) throw PackError(file.string() + ": an object of package paths expected");
  for (const auto& [name, deps] : root.items()) {
    const std::string path = engine::ResourcePackagePath(name);
    if (!packages.contains(path)) throw PackError(file.string() + ": unknown package " + name);
    if (!deps.is_array())
      throw PackError(file.string() + ": dependencies of " + name + " must be a list");
    for (const auto& dep : deps) {
      if (!dep.is_string()) throw PackError(file.string() + ": dependency names must be texts");
      const std::string depPath = engine::ResourcePackagePath(dep.get<std::string>());
      if (!packages.contains(depPath))
        throw PackError(file.string() + ": " + name + " depends on unknown package " +
                        dep.get<std::string>());
      packages[path].dependencies.push_back(depPath);
    }
  }
}

// The built-in resources: every file below the roots, named by its path.
void PackResources(engine::Env& env, const std::vector<fs::path>& roots, const fs::path& output) {
  std::map<std::string, fs::path> origins;
  std::vector<engine::PackageInput> assets;
  for (const fs::path& root : roots) {
    for (const fs::path& file : FilesBelow(env, root)) {
      const std::string name = file.lexically_relative(root).generic_string();
      auto [it, fresh] = origins.emplace(name, file);
      if (!fresh)
        throw PackError("'" + it->second.string() + "' and '" + file.string() +
                        "' are both the resource " + name);
      assets.push_back({name, ReadAll(env, file)});
    }
  }
  if (assets.empty()) return;
  try {
    WriteAll(env, output / engine::kResourcesPackageName,
             engine::BuildPackage(std::move(assets), true, engine::EntryNames::kFolders));
  } catch (const std::exception& e) {
    throw PackError(std::string(engine::kResourcesPackageName) + ": " + e.what());
  }
}

// Every failure to build a package names it and where its files came from.
Bytes BuildChecked(PendingPackage& pending, const std::string& path) {
  try {
    return engine::BuildPackage(std::move(pending.assets));
  } catch (const std::exception& e) {
    throw PackError(path + " (from " + pending.origin + "): " + e.what());
  }
}

}  // namespace

std::string VersionWarning(std::string_view version) {
  if (version == engine::kDefaultVersion) return "";
  return "version " + std::string(version) + " is not the host's " +
         std::string(engine::kDefaultVersion) +
         ": the host will empty its data folder and unpack this content again on every start";
}

void Pack(const PackOptions& options) {
  engine::Env& env = options.files != nullptr ? *options.files : engine::PosixEnv();
  if (!env.IsDirectory(options.source.string()))
    throw PackError("no source folder " + options.source.string());
  PackageMap packages;
  CollectScripts(env, options.source / engine::kScriptFolder, packages);
  CollectResources(env, options.source / "packages", packages);
  ReadDependencies(env, options.source / "packages.json", packages);

  std::vector<engine::ManifestEntry> entries;
  std::string files;
  for (auto& [path, pending] : packages) {
    const Bytes bytes = BuildChecked(pending, path);
    WriteAll(env, options.output / path, bytes);
    entries.push_back({path, base::Sha256Hex(bytes), pending.dependencies, false});
    files += engine::FileListLine(path, bytes);
  }
  engine::Manifest manifest(std::move(entries));
  engine::Log log;
  std::string rejected;
  log.SetSink([&](engine::LogLevel, std::string_view text) { rejected = text; });
  if (!engine::Manifest::Parse(manifest.ToJson(), log)) throw PackError(rejected);
  const std::string json = manifest.ToJson();
  PendingPackage manifestPackage{
      "the manifest",
      {{std::string(engine::kManifestEntryName), Bytes(json.begin(), json.end())}},
      {}};
  const Bytes streaming = BuildChecked(manifestPackage, std::string(engine::kManifestPackageName));
  WriteAll(env, options.output / engine::kManifestPackageName, streaming);
  files += engine::FileListLine(engine::kManifestPackageName, streaming);
  WriteAll(env, options.output / engine::kFileListName, Bytes(files.begin(), files.end()));
  WriteAll(env, options.output / engine::kVersionFileName,
           Bytes(options.version.begin(), options.version.end()));
  std::vector<fs::path> resourceRoots = {options.source / "resources"};
  resourceRoots.insert(resourceRoots.end(), options.resources.begin(), options.resources.end());
  PackResources(env, resourceRoots, options.output);
}

}  // namespace tools
