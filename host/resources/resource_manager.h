#pragma once
// Resource packages (package files in the data directory, listed by the
// manifest package "StreamingAssets"), along two independent paths:
//
// - synchronous: SyncInitialize reads the manifest package; the SyncLoad*
//   operations read packages (dependencies first) straight from their files
//   and keep them for the life of the process;
// - asynchronous: Initialize loads the manifest package; the Load*
//   operations queue requests per package, load the package and its
//   dependencies in routines over later frames, then the assets one by one,
//   and hand them to a callback. These packages are reference counted and
//   unloaded, with their dependencies, by UnloadAssetBundle.
//
// Counting, asynchronous path: every served request adds one to its
// package; a package, once registered, holds one count on each of its
// dependencies (all levels) and gives them back when it is itself unloaded.
// A package that is loading, as a request or as a dependency, is read once
// and everyone who needs it waits for that load. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/asset_bundle.h"
#include "engine/manifest.h"
#include "engine/routine.h"
#include "host/bus/base.h"
#include "host/bus/manager_name.h"

namespace host {

using AssetList = std::vector<engine::Handle<engine::Object>>;
// A native callback of an asynchronous load.
using AssetsAction = std::function<void(const AssetList& assets)>;
// A script function of an asynchronous load: it gets one list value, an
// entry per requested name (nil where the package lacks it).
using ScriptFunction = std::function<void(const engine::Value& assets)>;

struct AssetBundleInfo {
  std::shared_ptr<engine::AssetBundle> m_AssetBundle;
  std::int32_t m_ReferencedCount = 0;
};

struct LoadAssetRequest {
  engine::AssetType assetType = engine::AssetType::kPrefab;
  std::vector<std::string> assetNames;
  ScriptFunction luaFunc;
  AssetsAction sharpFunc;
  // Called instead, when the request is dropped unserved (its package did
  // not load, or the manager went first).
  std::function<void()> dropped;
};

class ResourceManager : public Manager {
 public:
  // ---- synchronous path ----
  void SyncInitialize();
  // Throws for an unsafe name, a missing file or bytes that do not open;
  // nothing is cached then.
  std::shared_ptr<engine::AssetBundle> SyncLoadAssetBundle(const std::string& abname);
  engine::Handle<engine::LoadedAsset> SyncLoadAsset(engine::AssetType type,
                                                    const std::string& abname,
                                                    const std::string& assetname);
  engine::Handle<engine::LoadedAsset> SyncLoadPrefab(const std::string& abname,
                                                     const std::string& assetname);
  engine::Handle<engine::LoadedAsset> SyncLoadSprite(const std::string& abname,
                                                     const std::string& assetname);
  engine::Handle<engine::LoadedAsset> SyncLoadFont(const std::string& abname,
                                                   const std::string& assetname);
  engine::Handle<engine::LoadedAsset> SyncLoadAudioClip(const std::string& abname,
                                                        const std::string& assetname);
  engine::Handle<engine::LoadedAsset> SyncLoadMaterial(const std::string& abname,
                                                       const std::string& assetname);
  engine::Handle<engine::LoadedAsset> SyncLoadTexture(const std::string& abname,
                                                      const std::string& assetname);

  // ---- asynchronous path ----
  void Initialize(const std::string& manifestName, std::function<void()> initOK);
  // Queues one request. Throws (nothing queued) before Initialize has
  // stored the manifest, unless `type` is the manifest, and for a name the
  // manifest does not list or that would leave the data directory.
  void LoadAsset(engine::AssetType type, const std::string& abName,
                 std::vector<std::string> assetNames, AssetsAction action, ScriptFunction func,
                 std::function<void()> dropped = {});
  void LoadPrefab(const std::string& abName, std::vector<std::string> assetNames,
                  AssetsAction action);
  // The same, and `dropped` runs if the request is dropped unserved.
  void LoadPrefab(const std::string& abName, std::vector<std::string> assetNames,
                  AssetsAction action, std::function<void()> dropped);
  void LoadPrefab(const std::string& abName, std::vector<std::string> assetNames,
                  ScriptFunction func);
  void LoadFont(const std::string& abName, std::vector<std::string> assetNames,
                AssetsAction action);
  void LoadFont(const std::string& abName, std::vector<std::string> assetNames,
                ScriptFunction func);
  void LoadSprite(const std::string& abName, std::vector<std::string> assetNames,
                  AssetsAction action);
  void LoadSprite(const std::string& abName, std::vector<std::string> assetNames,
                  ScriptFunction func);
  void LoadAudioClip(const std::string& abName, std::vector<std::string> assetNames,
                     AssetsAction action);
  void LoadAudioClip(const std::string& abName, std::vector<std::string> assetNames,
                     ScriptFunction func);
  void LoadMaterial(const std::string& abName, std::vector<std::string> assetNames,
                    AssetsAction action);
  void LoadMaterial(const std::string& abName, std::vector<std::string> assetNames,
                    ScriptFunction func);
  void LoadTexture(const std::string& abName, std::vector<std::string> assetNames,
                   AssetsAction action);
  void LoadTexture(const std::string& abName, std::vector<std::string> assetNames,
                   ScriptFunction func);

  // Releases one reference. Throws for a name the manifest does not list.
  void UnloadAssetBundle(const std::string& abName, bool isThorough = false);
  // The package path, or nullopt after an error line.
  std::optional<std::string> GetRealAssetPath(const std::string& abName);
  // The entry of a loaded package whose recorded dependencies are all loaded.
  AssetBundleInfo* GetLoadedAssetBundle(const std::string& abName);

  // Where package bytes come from (tests count the reads); default: files.
  void SetPackageReader(engine::PackageReader reader) { reader_ = std::move(reader); }
  // Whole files through the current runtime's files.
  static engine::PackageReader RuntimeFiles();

  // The state, for callers and tests.
  const std::optional<engine::Manifest>& syncManifest() const { return manifest; }
  const std::optional<engine::Manifest>& assetBundleManifest() const {
    return m_AssetBundleManifest;
  }
  const std::vector<std::string>& allManifest() const { return m_AllManifest; }
  const std::string& baseDownloadingURL() const { return m_BaseDownloadingURL; }
  std::string TypeName() const override { return "ResourceManager"; }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine OnLoadAsset(std::string path, engine::AssetType type);
  engine::Routine OnLoadAssetBundle(std::string path, engine::AssetType type,
                                    std::shared_ptr<engine::AsyncOperation> done);
  // The load of `path` in flight, started when there is none.
  std::shared_ptr<engine::AsyncOperation> JoinOrStartLoad(const std::string& path,
                                                          engine::AssetType type);
  void Register(const std::string& path, std::shared_ptr<engine::AssetBundle> bundle,
                std::vector<std::string> dependencies);
  void ServeRequest(const std::string& path, LoadAssetRequest& request, const AssetList& assets);
  // Forgets the requests queued for `path`, telling each that it was dropped.
  void DropRequests(const std::string& path);
  void UnloadAssetBundleInternal(const std::string& path, bool isThorough);
  void SyncLoadDependencies(const std::string& name);
  std::string SyncRemapVariantName(const std::string& name) const;
  std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const;

  // Asynchronous path.
  std::string m_BaseDownloadingURL;
  std::vector<std::string> m_AllManifest;
  std::optional<engine::Manifest> m_AssetBundleManifest;
  std::map<std::string, std::vector<std::string>> m_Dependencies;
  std::map<std::string, AssetBundleInfo> m_LoadedAssetBundles;
  std::map<std::string, std::vector<LoadAssetRequest>> m_LoadRequests;
  std::map<std::string, std::shared_ptr<engine::AsyncOperation>> m_Loading;  // packages in flight
  std::vector<std::string> m_Variants;
  // Synchronous path.
  std::optional<engine::Manifest> manifest;
  std::shared_ptr<engine::AssetBundle> assetbundle;
  std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundles;

  engine::PackageReader reader_ = RuntimeFiles();
};

// Base's accessor sits beside the class it returns (see bus/base.h).
inline host::ResourceManager* Base::ResManager() {
  return CachedManager(m_ResMgr, ManagerName::Resource);
}

}  // namespace host
