#include "engine/manifest.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/package.h"

namespace engine {
namespace {

// Upper-case digits are refused, so a hash has one spelling and can be compared as text.
bool IsSha256(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Each entry's position by its path; throws on a path listed twice.
std::unordered_map<std::string, std::size_t> IndexByPath(
    const std::vector<ManifestEntry>& packages) {
  std::unordered_map<std::string, std::size_t> indexOf;
  indexOf.reserve(packages.size());
  for (std::size_t i = 0; i < packages.size(); ++i)
    if (!indexOf.emplace(packages[i].path, i).second)
      throw std::runtime_error("duplicate path " + packages[i].path);
  return indexOf;
}

ManifestEntry ParseEntry(const nlohmann::json& item) {
  ManifestEntry entry;
  entry.path = item.at("path").get<std::string>();
  entry.sha256 = item.at("sha256").get<std::string>();
  if (!IsSha256(entry.sha256)) throw std::runtime_error("bad sha256 for " + entry.path);
  // A missing key gives the default, but a value of the wrong type still throws, as do the
  // required keys above when absent.
  entry.dependencies = item.value("dependencies", std::vector<std::string>{});
  entry.variant = item.value("variant", false);
  return entry;
}

// Refuses a dependency cycle. An explicit stack keeps a long chain off the
// call stack; every entry and every edge is visited once.
void CheckAcyclic(const std::vector<ManifestEntry>& packages,
                  const std::unordered_map<std::string, std::size_t>& indexOf) {
  enum class Mark : unsigned char { kUnvisited, kOnPath, kDone };
  std::vector<Mark> marks(packages.size(), Mark::kUnvisited);
  struct Frame {
    std::size_t entry;
    std::size_t next = 0;  // the next dependency to follow
  };
  std::vector<Frame> path;
  for (std::size_t root = 0; root < packages.size(); ++root) {
    if (marks[root] != Mark::kUnvisited) continue;
    marks[root] = Mark::kOnPath;
    path.push_back({root});
    while (!path.empty()) {
      Frame& top = path.back();
      const auto& dependencies = packages[top.entry].dependencies;
      if (top.next == dependencies.size()) {
        marks[top.entry] = Mark::kDone;
        path.pop_back();
        continue;
      }
      const std::string& dependency = dependencies[top.next++];
      const std::size_t next = indexOf.at(dependency);
      if (marks[next] == Mark::kOnPath)
        throw std::runtime_error("dependency cycle through " + dependency);
      if (marks[next] == Mark::kUnvisited) {
        marks[next] = Mark::kOnPath;
        path.push_back({next});
      }
    }
  }
}

}  // namespace

std::optional<Manifest> Manifest::Parse(std::string_view json, Log& log) {
  try {
    const nlohmann::json root = ParseJsonDocument(json);
    if (!root.is_object() || IntegerField(root, "format") != 1)
      throw std::runtime_error("unknown format");
    std::vector<ManifestEntry> packages;
    for (const auto& item : root.at("packages")) packages.push_back(ParseEntry(item));
    const auto indexOf = IndexByPath(packages);
    for (const ManifestEntry& entry : packages)
      for (const std::string& dependency : entry.dependencies)
        if (!indexOf.contains(dependency))
          throw std::runtime_error(entry.path + " depends on unknown " + dependency);
    CheckAcyclic(packages, indexOf);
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

Manifest::Manifest(std::vector<ManifestEntry> packages) : packages_(std::move(packages)) {
  indexOf_.reserve(packages_.size());
  for (std::size_t i = 0; i < packages_.size(); ++i) indexOf_.emplace(packages_[i].path, i);
}

const ManifestEntry* Manifest::Find(std::string_view path) const {
  const auto found = indexOf_.find(std::string(path));
  return found == indexOf_.end() ? nullptr : &packages_[found->second];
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
  const ManifestEntry* root = Find(path);
  if (!root) return order;
  std::unordered_set<std::string_view> seen{path};
  struct Frame {
    const ManifestEntry* entry;
    std::size_t next = 0;  // the next dependency to visit
  };
  // The recursive post-order walk, with its stack on the heap: a long chain
  // of dependencies must not exhaust the call stack.
  std::vector<Frame> stack{{root}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.entry->dependencies.size()) {
      stack.pop_back();
      if (!stack.empty()) {
        const Frame& parent = stack.back();
        order.push_back(parent.entry->dependencies[parent.next - 1]);
      }
      continue;
    }
    const std::string& dependency = top.entry->dependencies[top.next++];
    if (!seen.insert(dependency).second) continue;
    if (const ManifestEntry* next = Find(dependency))
      stack.push_back({next});
    else
      order.push_back(dependency);
  }
  return order;
}

std::string Manifest::ToJson() const {
  // An explicit array, so a manifest without entries is written as [] and not null. The ordered
  // type keeps the keys as written here.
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
