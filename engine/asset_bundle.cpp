#include "engine/asset_bundle.h"

#include "base/sha256.h"

namespace engine {

PackageReader FileReader(const Env& env) {
  // A folder reads as missing.
  return [&env](const std::string& path) { return env.ReadBytes(path); };
}

AssetBundle::AssetBundle(std::shared_ptr<const Package> package) : package_(std::move(package)) {}

namespace {

const Asset* FindOfType(const Package& package, std::string_view name, AssetType type) {
  return package.FindAsset(name, [type](AssetKind kind) { return IsOfType(kind, type); });
}

}  // namespace

// Handles point at objects owned by `loaded_`. The key is made from the entry's own name, not the
// requested one, so asking with or without the extension finds the same object.
Handle<LoadedAsset> AssetBundle::LoadAsset(std::string_view name, AssetType type, Log& log) {
  const Asset* asset = package_ ? FindOfType(*package_, name, type) : nullptr;
  if (asset == nullptr) return {};
  const std::string key = AsciiLower(asset->name);
  auto found = loaded_.find(key);
  if (found == loaded_.end()) {
    std::unique_ptr<LoadedAsset> decoded = LoadedAsset::Decode(*asset, log);
    // A failed decode is not remembered, so the next request tries again and logs again.
    if (!decoded) return {};
    found = loaded_.emplace(key, std::move(decoded)).first;
  }
  return Handle<LoadedAsset>(found->second.get());
}

std::shared_ptr<AssetLoad> AssetBundle::LoadAssetAsync(std::string_view name, AssetType type,
                                                       Log& log) {
  const Asset* asset = package_ ? FindOfType(*package_, name, type) : nullptr;
  if (asset == nullptr) return std::make_shared<AssetLoad>([] { return DecodedAsset{}; });
  std::string key = AsciiLower(asset->name);
  if (loaded_.contains(key)) {
    // The empty asset with a filled key tells Adopt to look the object up in the map.
    return std::make_shared<AssetLoad>([key] { return DecodedAsset{key, nullptr}; });
  }
  // `asset` points into the package, so the lambda holds a share of the package, which keeps it
  // alive even if Unload runs meanwhile. `log` is held by reference and must outlive the work.
  return std::make_shared<AssetLoad>([package = package_, asset, key, &log] {
    return DecodedAsset{key, LoadedAsset::Decode(*asset, log)};
  });
}

// Blocks if the work is still running. Take moves the result out, so a load is to be adopted once.
Handle<LoadedAsset> AssetBundle::Adopt(AssetLoad& load) {
  DecodedAsset decoded = load.Take();
  if (decoded.key.empty()) return {};
  auto found = loaded_.find(decoded.key);
  // Two loads of the same asset may run side by side. The first one adopted stays in the map; the
  // later copy is discarded and its caller gets the shared object.
  if (found == loaded_.end()) {
    // Either the decode failed, or the asset was in the map when the load began and has been
    // unloaded since.
    if (!decoded.asset) return {};
    found = loaded_.emplace(decoded.key, std::move(decoded.asset)).first;
  }
  return Handle<LoadedAsset>(found->second.get());
}

std::vector<std::unique_ptr<LoadedAsset>> AssetBundle::Unload(bool unloadAllLoadedObjects) {
  std::vector<std::unique_ptr<LoadedAsset>> kept;
  if (!unloadAllLoadedObjects) {
    // Moving leaves null pointers in the map, so it must be cleared before anything looks there
    // again.
    for (auto& [key, asset] : loaded_) kept.push_back(std::move(asset));
  }
  loaded_.clear();
  // From here on LoadAsset and LoadAssetAsync find no package and give empty results.
  package_.reset();
  return kept;
}

std::optional<std::string> LocalPathOfUrl(std::string_view url, const std::filesystem::path& root) {
  constexpr std::string_view kScheme = "file://";
  if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  while (rest.size() > 1 && rest[1] == '/') rest.remove_prefix(1);
  const std::filesystem::path path(rest);
  // Checked before normalising, which would fold ".." away: "/data/x/../a" would become "/data/a".
  for (const auto& part : path)
    if (part == "..") return std::nullopt;
  std::filesystem::path base = root.lexically_normal();
  if (!base.has_filename()) base = base.parent_path();  // a slashed root
  // Compares whole path components, not text. With root "/data", "/data/a" gives "a", while
  // "/database/a" gives "../database/a" and is refused although it begins with the same letters.
  const std::filesystem::path inside = path.lexically_normal().lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  return path.lexically_normal().string();
}

// The arguments are moved into the work, which runs on its own thread; only `log` stays a
// reference and must outlive it. The address is checked before anything is read, and the hash
// before the bytes are opened.
std::shared_ptr<BundleLoad> LoadBundleAsync(std::string url, std::optional<std::string> sha256,
                                            std::filesystem::path root, PackageReader reader,
                                            Log& log) {
  return std::make_shared<BundleLoad>([url = std::move(url), sha256 = std::move(sha256),
                                       root = std::move(root), reader = std::move(reader),
                                       &log]() -> std::shared_ptr<AssetBundle> {
    const std::optional<std::string> path = LocalPathOfUrl(url, root);
    if (!path) {
      log.Error("LoadBundle: refused address " + url);
      return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = reader(*path);
    if (!bytes) {
      log.Error("LoadBundle: cannot read " + *path);
      return nullptr;
    }
    if (sha256 && base::Sha256Hex(*bytes) != *sha256) {
      log.Error("LoadBundle: " + *path + " does not match its SHA-256");
      return nullptr;
    }
    std::shared_ptr<const Package> package = Package::Open(*bytes, *path, log);
    return package ? std::make_shared<AssetBundle>(std::move(package)) : nullptr;
  });
}

}  // namespace engine
