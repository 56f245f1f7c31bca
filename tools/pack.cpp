#include "tools/pack.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/sha256.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/package.h"

namespace tools {
namespace fs = std::filesystem;
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw PackError("cannot write " + path.string());
}

// Names end up in package paths and in "files.txt": keep them plain.
void CheckSafeName(const fs::path& path) {
  const std::string name = path.filename().string();
  for (unsigned char c : name)
    if (c < 0x20 || c == '|' || c == '\\' || c == 0x7f)
      throw PackError("unsafe file name: " + path.string());
  if (fs::is_symlink(path)) throw PackError("symbolic links are not packed: " + path.string());
}

bool Hidden(const fs::path& path) { return path.filename().string().starts_with("."); }

// Regular files below `root`, skipping hidden ones, in sorted order.
std::vector<fs::path> FilesBelow(const fs::path& root) {
  std::vector<fs::path> files;
  if (!fs::is_directory(root)) return files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    CheckSafeName(it->path());
    if (Hidden(it->path())) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(it->path());
  }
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
  auto [it, fresh] = packages.emplace(path, PendingPackage{origin, {}, {}});
  if (!fresh && it->second.origin != origin)
    throw PackError("'" + it->second.origin + "' and '" + origin + "' both pack into " + path);
}

void CollectScripts(const fs::path& root, PackageMap& packages) {
  for (const fs::path& file : FilesBelow(root)) {
    if (file.extension() != ".lua") continue;
    const fs::path relative = file.lexically_relative(root);
    const std::string folder = relative.parent_path().generic_string();
    std::string key = "lua";
    if (!folder.empty()) key += "_" + engine::AsciiLower(folder);
    for (char& c : key)
      if (c == '/') c = '_';
    const std::string path = "lua/" + key + ".quarn";
    AddPackage(packages, path, "lua/" + folder);
    packages[path].assets.push_back({relative.filename().string() + ".bytes", ReadAll(file)});
  }
}

void CollectResources(const fs::path& root, PackageMap& packages) {
  for (const fs::path& file : FilesBelow(root)) {
    const std::string folder = file.parent_path().lexically_relative(root).generic_string();
    if (folder == ".")
      throw PackError("files directly in packages/ belong to no package: " + file.string());
    const std::string path = engine::AsciiLower(folder) + ".quarn";
    AddPackage(packages, path, "packages/" + folder);
    packages[path].assets.push_back({file.filename().string(), ReadAll(file)});
  }
}

void ReadDependencies(const fs::path& file, PackageMap& packages) {
  if (!fs::exists(file)) return;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(ReadAll(file));
  } catch (const std::exception& e) {
    throw PackError(file.string() + ": " + e.what());
  }
  if (!root.is_object()) throw PackError(file.string() + ": an object of package paths expected");
  for (const auto& [name, deps] : root.items()) {
    const std::string path = engine::AsciiLower(name) + ".quarn";
    if (!packages.contains(path)) throw PackError(file.string() + ": unknown package " + name);
    if (!deps.is_array())
      throw PackError(file.string() + ": dependencies of " + name + " must be a list");
    for (const auto& dep : deps) {
      if (!dep.is_string()) throw PackError(file.string() + ": dependency names must be texts");
      const std::string depPath = engine::AsciiLower(dep.get<std::string>()) + ".quarn";
      if (!packages.contains(depPath))
        throw PackError(file.string() + ": " + name + " depends on unknown package " +
                        dep.get<std::string>());
      packages[path].dependencies.push_back(depPath);
    }
  }
}

std::string FilesLine(const std::string& path, const Bytes& bytes) {
  return path + "|" + base::Sha256Hex(bytes) + "|" + std::to_string(bytes.size()) + "\n";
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

void Pack(const PackOptions& options) {
  if (!fs::is_directory(options.source))
    throw PackError("no source folder " + options.source.string());
  PackageMap packages;
  CollectScripts(options.source / "lua", packages);
  CollectResources(options.source / "packages", packages);
  ReadDependencies(options.source / "packages.json", packages);

  std::vector<engine::ManifestEntry> entries;
  std::string files;
  for (auto& [path, pending] : packages) {
    const Bytes bytes = BuildChecked(pending, path);
    WriteAll(options.output / path, bytes);
    entries.push_back({path, base::Sha256Hex(bytes), pending.dependencies, false});
    files += FilesLine(path, bytes);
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
  const Bytes streaming = BuildChecked(manifestPackage, "StreamingAssets");
  WriteAll(options.output / "StreamingAssets", streaming);
  files += FilesLine("StreamingAssets", streaming);
  WriteAll(options.output / "files.txt", Bytes(files.begin(), files.end()));
  WriteAll(options.output / "version.txt", Bytes(options.version.begin(), options.version.end()));
}

}  // namespace tools
