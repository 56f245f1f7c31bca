#pragma once
// Loaded packages ("asset bundles") and the stand-in's asynchronous loads:
// a package read from a file URL (its SHA-256 checked when one is given)
// and an asset decoded, each on a thread of its own, so that a frame never
// waits for the bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/asset.h"
#include "engine/env.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/package.h"
#include "engine/routine.h"

namespace engine {

// An operation whose work runs on a thread of its own; the result is taken
// on the main thread once it is done.
template <class T>
class BackgroundOperation : public AsyncOperation {
 public:
  explicit BackgroundOperation(std::function<T()> work)
      : thread_([this, work = std::move(work)] {
          result_ = work();
          Complete();
        }) {}
  ~BackgroundOperation() {
    if (thread_.joinable()) thread_.join();
  }
  BackgroundOperation(const BackgroundOperation&) = delete;
  BackgroundOperation& operator=(const BackgroundOperation&) = delete;

  // Waits for the work if it is still running.
  T Take() {
    if (thread_.joinable()) thread_.join();
    return std::move(result_);
  }

 private:
  T result_{};
  std::thread thread_;
};

// Where package bytes come from: the whole file, or nullopt when it cannot
// be read. May run on any thread.
using PackageReader =
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;
// Whole files through `env`, which must outlive the reader.
PackageReader FileReader(const Env& env = PosixEnv());

class AssetBundle;
struct DecodedAsset {
  std::string key;                     // lower-case entry name; empty: no such asset
  std::unique_ptr<LoadedAsset> asset;  // none when decoded before, or on failure
};
using AssetLoad = BackgroundOperation<DecodedAsset>;
using BundleLoad = BackgroundOperation<std::shared_ptr<AssetBundle>>;

// A package with the assets loaded from it so far. Main thread, except that
// the package itself may be read from any thread.
class AssetBundle {
 public:
  explicit AssetBundle(std::shared_ptr<const Package> package);
  const Package& package() const { return *package_; }

  // The asset `name` names (with or without its kind's extension) if it is
  // of `type`, decoded once and then shared; an empty handle otherwise.
  Handle<LoadedAsset> LoadAsset(std::string_view name, AssetType type, Log& log);
  // The same, decoded on a thread of its own; Adopt takes the result.
  std::shared_ptr<AssetLoad> LoadAssetAsync(std::string_view name, AssetType type, Log& log);
  Handle<LoadedAsset> Adopt(AssetLoad& load);

  // Gives up the package. With `unloadAllLoadedObjects` the loaded assets
  // are destroyed (their handles read absent); otherwise they are returned,
  // for whoever keeps assets that may still be in use.
  std::vector<std::unique_ptr<LoadedAsset>> Unload(bool unloadAllLoadedObjects);

 private:
  std::shared_ptr<const Package> package_;
  std::map<std::string, std::unique_ptr<LoadedAsset>> loaded_;  // by lower-case entry name
};

// The local path a "file://" address names, when it lies inside `root`
// (extra leading slashes collapse: "file:////a" is "/a"); nullopt for
// anything else, ".." segments included.
std::optional<std::string> LocalPathOfUrl(std::string_view url, const std::filesystem::path& root);

// Reads the package at a "file://" URL inside `root`, checks its SHA-256
// when `sha256` is given and opens it. The result is no package, after one
// error line, for an address outside `root`, a missing file, a hash
// mismatch or bytes that do not open.
std::shared_ptr<BundleLoad> LoadBundleAsync(std::string url, std::optional<std::string> sha256,
                                            std::filesystem::path root, PackageReader reader,
                                            Log& log);

}  // namespace engine
