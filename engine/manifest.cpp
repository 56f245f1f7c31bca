#include "engine/manifest.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/log.h"
#include "engine/package.h"

namespace engine {
namespace {

bool IsSha256(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

ManifestEntry ParseEntry(const nlohmann::json& item) {
  ManifestEntry entry;
  entry.path = item.at("path").get<std::string>();
  entry.sha256 = item.at("sha256").get<std::string>();
  if (!IsSha256(entry.sha256)) throw std::runtime_error("bad sha256 for " + entry.path);
  entry.dependencies = item.value("dependencies", std::vector<std::string>{});
  entry.variant = item.value("variant", false);
  return entry;
}

// Depth-first walk: 0 unvisited, 1 on the current path, 2 done.
void CheckAcyclic(const std::map<std::string, const ManifestEntry*>& byPath,
                  const std::string& path, std::map<std::string, int>& state) {
  int& mark = state[path];
  if (mark == 2) return;
  if (mark == 1) throw std::runtime_error("dependency cycle through " + path);
  mark = 1;
  for (const std::string& dependency : byPath.at(path)->dependencies)
    CheckAcyclic(byPath, dependency, state);
  state[path] = 2;
}

}  // namespace

std::optional<Manifest> Manifest::Parse(std::string_view json, Log& log) {
  try {
    const nlohmann::json root = nlohmann::json::parse(json);
    if (root.at("format").get<int>() != 1) throw std::runtime_error("unknown format");
    std::vector<ManifestEntry> packages;
    std::map<std::string, const ManifestEntry*> byPath;
    for (const auto& item : root.at("packages")) packages.push_back(ParseEntry(item));
    for (const ManifestEntry& entry : packages)
      if (!byPath.emplace(entry.path, &entry).second)
        throw std::runtime_error("duplicate path " + entry.path);
    for (const ManifestEntry& entry : packages)
      for (const std::string& dependency : entry.dependencies)
        if (!byPath.contains(dependency))
          throw std::runtime_error(entry.path + " depends on unknown " + dependency);
    std::map<std::string, int> state;
    for (const ManifestEntry& entry : packages) CheckAcyclic(byPath, entry.path, state);
    return Manifest(std::move(packages));
  } catch (const std::exception& e) {
    log.Error(std::string("Manifest rejected: ") + e.what());
    return std::nullopt;
  }
}

std::optional<Manifest> Manifest::FromPackage(const Package& package, Log& log) {
  const Asset* asset = package.Find(kManifestEntryName);
  if (!asset) {
    log.Error("Manifest rejected: the package has no " + std::string(kManifestEntryName));
    return std::nullopt;
  }
  return Parse({reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size()}, log);
}

const ManifestEntry* Manifest::Find(std::string_view path) const {
  for (const ManifestEntry& entry : packages_)
    if (entry.path == path) return &entry;
  return nullptr;
}

std::vector<std::string> Manifest::AllAssetBundles() const {
  std::vector<std::string> paths;
  for (const ManifestEntry& entry : packages_) paths.push_back(entry.path);
  return paths;
}

std::vector<std::string> Manifest::AllAssetBundlesWithVariant() const {
  std::vector<std::string> paths;
  for (const ManifestEntry& entry : packages_)
    if (entry.variant) paths.push_back(entry.path);
  return paths;
}

std::vector<std::string> Manifest::GetAllDependencies(std::string_view path) const {
  std::vector<std::string> order;
  std::vector<std::string_view> seen{path};
  // Parsing refused cycles, so the recursion ends.
  auto visit = [&](auto& self, const ManifestEntry& entry) -> void {
    for (const std::string& dependency : entry.dependencies) {
      if (std::find(seen.begin(), seen.end(), dependency) != seen.end()) continue;
      seen.push_back(dependency);
      if (const ManifestEntry* next = Find(dependency)) self(self, *next);
      order.push_back(dependency);
    }
  };
  if (const ManifestEntry* entry = Find(path)) visit(visit, *entry);
  return order;
}

std::string Manifest::ToJson() const {
  nlohmann::ordered_json packages = nlohmann::ordered_json::array();
  for (const ManifestEntry& entry : packages_)
    packages.push_back({{"path", entry.path},
                        {"sha256", entry.sha256},
                        {"dependencies", entry.dependencies},
                        {"variant", entry.variant}});
  nlohmann::ordered_json root = {{"format", 1}, {"packages", packages}};
  return root.dump();
}

}  // namespace engine
