#pragma once
// The package manifest: every package built, with its SHA-256 and its direct
// dependencies. Stored as the entry "AssetBundleManifest.json" of the package
// "StreamingAssets":
//   {"format":1,"packages":[{"path":"lua/lua.quarn","sha256":"<64 hex>",
//     "dependencies":["..."],"variant":false}, ...]}
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;
class Package;

struct ManifestEntry {
  std::string path;
  std::string sha256;                     // 64 lower-case hex digits
  std::vector<std::string> dependencies;  // direct ones, paths of other entries
  bool variant = false;
};

class Manifest {
 public:
  // The manifest in `json`, or nullopt after one error line: bad JSON, wrong
  // format (it must be the JSON integer 1), a bad hash, a duplicate path, an unknown dependency or
  // a cycle.
  static std::optional<Manifest> Parse(std::string_view json, Log& log);
  // The manifest entry of a "StreamingAssets" package.
  static std::optional<Manifest> FromPackage(const Package& package, Log& log);

  const std::vector<ManifestEntry>& packages() const { return packages_; }
  const ManifestEntry* Find(std::string_view path) const;
  // Every package path, in the manifest's order.
  std::vector<std::string> AllAssetBundles() const;
  // The paths of the packages whose variant flag is set.
  std::vector<std::string> AllAssetBundlesWithVariant() const;
  // Every dependency of `path`, all levels: a post-order depth-first walk of
  // the direct dependencies in listed order, each path once, `path` itself
  // left out. Empty for an unlisted path.
  std::vector<std::string> GetAllDependencies(std::string_view path) const;
  std::string ToJson() const;  // the stored form, entries in their order

  // A path listed twice is found at its first entry.
  explicit Manifest(std::vector<ManifestEntry> packages);

 private:
  std::vector<ManifestEntry> packages_;
  std::unordered_map<std::string, std::size_t> indexOf_;  // the first entry of each path
};

inline constexpr std::string_view kManifestEntryName = "AssetBundleManifest.json";

}  // namespace engine
