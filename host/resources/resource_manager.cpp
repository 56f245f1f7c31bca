#include "host/resources/resource_manager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/content_format.h"
#include "engine/world.h"
#include "host/runtime.h"
#include "host/util/util.h"

namespace host {
namespace {

using engine::AssetType;

constexpr std::string_view kManifestPackage = engine::kManifestPackageName;
constexpr std::string_view kExtension = engine::kPackageExtension;

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A name a script gives must stay inside the data directory.
bool IsSafeName(std::string_view name) { return engine::IsSafeRelativePath(name); }

std::string AfterLastSlash(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- synchronous path ----

void ResourceManager::SyncInitialize() {
  bundles.clear();
  const std::string path = Util::DataPath() + std::string(kManifestPackage);
  if (!Runtime::Current().files().Exists(path)) return;
  engine::Log& log = world().log();
  const std::optional<std::vector<std::uint8_t>> bytes = Read(path);
  if (!bytes) {
    log.Error("SyncInitialize: cannot read " + path);
    return;
  }
  std::shared_ptr<const engine::Package> package = engine::Package::Open(*bytes, path, log);
  if (!package) return;
  assetbundle = std::make_shared<engine::AssetBundle>(package);
  manifest = engine::Manifest::FromPackage(*package, log);
}

std::shared_ptr<engine::AssetBundle> ResourceManager::SyncLoadAssetBundle(
    const std::string& abname) {
  if (!IsSafeName(abname)) {
    throw std::invalid_argument("SyncLoadAssetBundle: refused package name " + abname);
  }
  const std::string name = EndsWith(abname, kExtension) ? abname : abname + std::string(kExtension);
  if (const auto cached = bundles.find(name); cached != bundles.end()) return cached->second;
  const std::string path = Util::DataPath() + name;
  engine::Log& log = world().log();
  log.Warning("LoadFile::>> " + path);
  SyncLoadDependencies(name);
  const std::optional<std::vector<std::uint8_t>> bytes = Read(path);
  if (!bytes) throw std::runtime_error("LoadFile: cannot read " + path);
  std::shared_ptr<const engine::Package> package = engine::Package::Open(*bytes, path, log);
  if (!package) throw std::runtime_error("LoadFile: " + path + " is not a package");
  auto bundle = std::make_shared<engine::AssetBundle>(std::move(package));
  bundles.emplace(name, bundle);
  return bundle;
}

void ResourceManager::SyncLoadDependencies(const std::string& name) {
  if (!manifest) {
    world().log().Error(
        "SyncLoadDependencies: the manifest is not loaded (call SyncInitialize "
        "first); " +
        name + " loads without its dependencies");
    return;
  }
  for (const std::string& dependency : manifest->GetAllDependencies(name)) {
    SyncLoadAssetBundle(SyncRemapVariantName(dependency));
  }
}

std::string ResourceManager::SyncRemapVariantName(const std::string& name) const {
  const std::vector<std::string> variants = manifest->AllAssetBundlesWithVariant();
  if (std::find(variants.begin(), variants.end(), name) == variants.end()) return name;
  const std::string base = name.substr(0, name.find('.'));
  std::string chosen = name;
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (const std::string& candidate : variants) {
    const std::size_t dot = candidate.find('.');
    if (dot == std::string::npos || candidate.substr(0, dot) != base) continue;
    const auto preferred =
        std::find(m_Variants.begin(), m_Variants.end(), candidate.substr(dot + 1));
    const auto rank = static_cast<std::size_t>(preferred - m_Variants.begin());
    if (preferred != m_Variants.end() && rank < best) {
      best = rank;
      chosen = candidate;
    }
  }
  return chosen;
}

engine::Handle<engine::LoadedAsset> ResourceManager::SyncLoadAsset(AssetType type,
                                                                   const std::string& abname,
                                                                   const std::string& assetname) {
  return SyncLoadAssetBundle(engine::AsciiLower(abname))->LoadAsset(assetname, type, world().log());
}

#define TESSEL_SYNC_LOAD(Name, type)                                                        \
  engine::Handle<engine::LoadedAsset> ResourceManager::Name(const std::string& abname,      \
                                                            const std::string& assetname) { \
    return SyncLoadAsset(type, abname, assetname);                                          \
  }
TESSEL_SYNC_LOAD(SyncLoadPrefab, AssetType::kAny)
TESSEL_SYNC_LOAD(SyncLoadSprite, AssetType::kSprite)
TESSEL_SYNC_LOAD(SyncLoadFont, AssetType::kFont)
TESSEL_SYNC_LOAD(SyncLoadAudioClip, AssetType::kAudioClip)
TESSEL_SYNC_LOAD(SyncLoadMaterial, AssetType::kMaterial)
TESSEL_SYNC_LOAD(SyncLoadTexture, AssetType::kTexture)
#undef TESSEL_SYNC_LOAD

engine::PackageReader ResourceManager::RuntimeFiles() {
  return engine::FileReader(Runtime::Current().files());
}

std::optional<std::vector<std::uint8_t>> ResourceManager::Read(const std::string& path) const {
  return reader_(path);
}

// ---- asynchronous path ----

void ResourceManager::Initialize(const std::string& manifestName, std::function<void()> initOK) {
  m_BaseDownloadingURL = Util::GetRelativePath();
  LoadAsset(
      AssetType::kManifest, manifestName, {"AssetBundleManifest"},
      [this, initOK = std::move(initOK)](const AssetList& assets) {
        if (!assets.empty()) {
          const auto* asset = dynamic_cast<const engine::LoadedAsset*>(assets[0].get());
          m_AssetBundleManifest.reset();
          if (asset != nullptr && asset->manifest() != nullptr) {
            m_AssetBundleManifest = *asset->manifest();
          }
          m_AllManifest = m_AssetBundleManifest ? m_AssetBundleManifest->AllAssetBundles()
                                                : std::vector<std::string>{};
        }
        if (initOK) initOK();
      },
      nullptr);
}

void ResourceManager::LoadAsset(AssetType type, const std::string& abName,
                                std::vector<std::string> assetNames, AssetsAction action,
                                ScriptFunction func, std::function<void()> dropped) {
  if (type != AssetType::kManifest && !m_AssetBundleManifest) {
    throw std::logic_error("LoadAsset " + abName + ": Initialize has not loaded the manifest yet");
  }
  const std::optional<std::string> path = GetRealAssetPath(abName);
  if (!path) throw std::invalid_argument("LoadAsset: no package " + abName);
  LoadAssetRequest request{type, std::move(assetNames), std::move(func), std::move(action),
                           std::move(dropped)};
  if (const auto pending = m_LoadRequests.find(*path); pending != m_LoadRequests.end()) {
    pending->second.push_back(std::move(request));  // the running routine serves it
    return;
  }
  m_LoadRequests[*path].push_back(std::move(request));
  StartRoutine(OnLoadAsset(*path, type));
}

#define TESSEL_ASYNC_LOAD(Name, type)                                                        \
  void ResourceManager::Name(const std::string& abName, std::vector<std::string> assetNames, \
                             AssetsAction action) {                                          \
    LoadAsset(type, abName, std::move(assetNames), std::move(action), nullptr);              \
  }                                                                                          \
  void ResourceManager::Name(const std::string& abName, std::vector<std::string> assetNames, \
                             ScriptFunction func) {                                          \
    LoadAsset(type, abName, std::move(assetNames), nullptr, std::move(func));                \
  }
TESSEL_ASYNC_LOAD(LoadPrefab, AssetType::kPrefab)
TESSEL_ASYNC_LOAD(LoadFont, AssetType::kFont)
TESSEL_ASYNC_LOAD(LoadSprite, AssetType::kSprite)
TESSEL_ASYNC_LOAD(LoadAudioClip, AssetType::kAudioClip)
TESSEL_ASYNC_LOAD(LoadMaterial, AssetType::kMaterial)
TESSEL_ASYNC_LOAD(LoadTexture, AssetType::kTexture)
#undef TESSEL_ASYNC_LOAD

void ResourceManager::LoadPrefab(const std::string& abName, std::vector<std::string> assetNames,
                                 AssetsAction action, std::function<void()> dropped) {
  LoadAsset(AssetType::kPrefab, abName, std::move(assetNames), std::move(action), nullptr,
            std::move(dropped));
}

std::optional<std::string> ResourceManager::GetRealAssetPath(const std::string& abName) {
  if (!IsSafeName(abName)) {
    world().log().Error("GetRealAssetPath: refused package name " + abName);
    return std::nullopt;
  }
  if (abName == kManifestPackage) return abName;
  std::string name = engine::AsciiLower(abName);
  if (!EndsWith(name, kExtension)) name += kExtension;
  if (name.find('/') != std::string::npos) return name;
  for (const std::string& entry : m_AllManifest) {
    if (AfterLastSlash(entry) == name) return entry;
  }
  world().log().Error("GetRealAssetPath Error:>>" + name);
  return std::nullopt;
}

AssetBundleInfo* ResourceManager::GetLoadedAssetBundle(const std::string& abName) {
  const auto loaded = m_LoadedAssetBundles.find(abName);
  if (loaded == m_LoadedAssetBundles.end()) return nullptr;
  if (const auto recorded = m_Dependencies.find(abName); recorded != m_Dependencies.end()) {
    for (const std::string& dependency : recorded->second) {
      if (!m_LoadedAssetBundles.contains(dependency)) return nullptr;
    }
  }
  return &loaded->second;
}

engine::Routine ResourceManager::OnLoadAsset(std::string path, AssetType type) {
  if (GetLoadedAssetBundle(path) == nullptr) {
    world().log().Warning("-----------Start LoadAsset:" + path);
    const std::shared_ptr<engine::AsyncOperation> load = JoinOrStartLoad(path, type);
    if (!load->IsDone()) co_yield engine::Wait::For(load);
    if (GetLoadedAssetBundle(path) == nullptr) {
      world().log().Error("OnLoadAsset--->>>" + path);
      DropRequests(path);
      co_return;
    }
  }
  const std::shared_ptr<engine::AssetBundle> bundle = m_LoadedAssetBundles.at(path).m_AssetBundle;
  // The length is read again after every request: requests queued while
  // this routine runs are served too.
  for (std::size_t i = 0;; ++i) {
    const auto list = m_LoadRequests.find(path);
    if (list == m_LoadRequests.end() || i >= list->second.size()) break;
    LoadAssetRequest request = std::move(list->second[i]);
    AssetList assets;
    for (const std::string& name : request.assetNames) {
      const std::shared_ptr<engine::AssetLoad> load =
          bundle->LoadAssetAsync(name, request.assetType, world().log());
      co_yield engine::Wait::For(load);
      assets.emplace_back(bundle->Adopt(*load));
    }
    ServeRequest(path, request, assets);
  }
  m_LoadRequests.erase(path);
}

void ResourceManager::ServeRequest(const std::string& path, LoadAssetRequest& request,
                                   const AssetList& assets) {
  engine::Log& log = world().log();
  auto guarded = [&](auto&& call) {
    try {
      call();
    } catch (const std::exception& error) {
      log.Error("LoadAsset callback for " + path + " failed: " + error.what());
    } catch (...) {
      log.Error("LoadAsset callback for " + path + " failed");
    }
  };
  if (request.sharpFunc) {
    guarded([&] { request.sharpFunc(assets); });
    request.sharpFunc = nullptr;
  }
  if (request.luaFunc) {
    engine::Value::List list;
    for (const auto& asset : assets) list.push_back(asset ? engine::Value(asset) : engine::Value());
    guarded([&] { request.luaFunc(engine::Value(std::move(list))); });
    request.luaFunc = nullptr;  // releases the script function
  }
  if (const auto loaded = m_LoadedAssetBundles.find(path); loaded != m_LoadedAssetBundles.end()) {
    ++loaded->second.m_ReferencedCount;
  }
}

void ResourceManager::DropRequests(const std::string& path) {
  auto node = m_LoadRequests.extract(path);
  if (!node) return;
  for (LoadAssetRequest& request : node.mapped()) {
    if (!request.dropped) continue;
    try {
      request.dropped();
    } catch (const std::exception& error) {
      world().log().Error("LoadAsset drop callback for " + path + " failed: " + error.what());
    } catch (...) {
      world().log().Error("LoadAsset drop callback for " + path + " failed");
    }
  }
}

std::shared_ptr<engine::AsyncOperation> ResourceManager::JoinOrStartLoad(const std::string& path,
                                                                         AssetType type) {
  if (const auto loading = m_Loading.find(path); loading != m_Loading.end()) return loading->second;
  auto done = std::make_shared<engine::AsyncOperation>();
  if (m_LoadedAssetBundles.contains(path)) {
    done->Complete();
    return done;
  }
  m_Loading.emplace(path, done);
  StartRoutine(OnLoadAssetBundle(path, type, done));
  return done;
}

engine::Routine ResourceManager::OnLoadAssetBundle(std::string path, AssetType type,
                                                   std::shared_ptr<engine::AsyncOperation> done) {
  std::vector<std::string> dependencies;
  std::optional<std::string> hash;
  std::vector<std::shared_ptr<engine::AsyncOperation>> waits;
  if (type != AssetType::kManifest && m_AssetBundleManifest) {
    dependencies = m_AssetBundleManifest->GetAllDependencies(path);
    for (const std::string& dependency : dependencies)
      waits.push_back(JoinOrStartLoad(dependency, type));
    if (const engine::ManifestEntry* entry = m_AssetBundleManifest->Find(path))
      hash = entry->sha256;
  }
  // The package is read while its dependencies load; it registers after them.
  const std::shared_ptr<engine::BundleLoad> download = engine::LoadBundleAsync(
      m_BaseDownloadingURL + path, hash, Util::DataPath(), reader_, world().log());
  waits.push_back(download);
  for (const auto& wait : waits) {
    if (!wait->IsDone()) co_yield engine::Wait::For(wait);
  }
  std::shared_ptr<engine::AssetBundle> bundle = download->Take();
  const bool dependenciesLoaded =
      std::all_of(dependencies.begin(), dependencies.end(),
                  [this](const std::string& d) { return m_LoadedAssetBundles.contains(d); });
  if (bundle && dependenciesLoaded) {
    Register(path, std::move(bundle), std::move(dependencies));
  } else if (bundle) {
    world().log().Error("LoadAssetBundle: a dependency of " + path + " did not load");
  }
  m_Loading.erase(path);
  done->Complete();
}

void ResourceManager::Register(const std::string& path, std::shared_ptr<engine::AssetBundle> bundle,
                               std::vector<std::string> dependencies) {
  m_LoadedAssetBundles.insert_or_assign(path, AssetBundleInfo{std::move(bundle), 0});
  if (dependencies.empty()) return;
  for (const std::string& dependency : dependencies)
    ++m_LoadedAssetBundles.at(dependency).m_ReferencedCount;
  m_Dependencies.insert_or_assign(path, std::move(dependencies));
}

void ResourceManager::UnloadAssetBundle(const std::string& abName, bool isThorough) {
  const std::optional<std::string> path = GetRealAssetPath(abName);
  if (!path) throw std::invalid_argument("UnloadAssetBundle: no package " + abName);
  engine::Log& log = world().log();
  log.Info(std::to_string(m_LoadedAssetBundles.size()) +
           " assetbundle(s) in memory before unloading " + *path);
  UnloadAssetBundleInternal(*path, isThorough);
  log.Info(std::to_string(m_LoadedAssetBundles.size()) +
           " assetbundle(s) in memory after unloading " + *path);
}

void ResourceManager::UnloadAssetBundleInternal(const std::string& path, bool isThorough) {
  AssetBundleInfo* info = GetLoadedAssetBundle(path);
  if (info == nullptr) return;
  if (--info->m_ReferencedCount > 0) return;
  if (m_LoadRequests.contains(path)) return;  // a load is running: it keeps the package
  for (auto& asset : info->m_AssetBundle->Unload(isThorough)) {
    world().KeepReleasedAsset(std::shared_ptr<const engine::LoadedAsset>(std::move(asset)));
  }
  m_LoadedAssetBundles.erase(path);
  world().log().Info(path + " has been unloaded successfully");
  // The package's counts on its dependencies go with it.
  if (auto recorded = m_Dependencies.extract(path)) {
    for (const std::string& dependency : recorded.mapped())
      UnloadAssetBundleInternal(dependency, isThorough);
  }
}

void ResourceManager::OnDestroy() {
  // Loads still queued end with this manager.
  while (!m_LoadRequests.empty()) DropRequests(m_LoadRequests.begin()->first);
  manifest.reset();
  world().log().Info("~ResourceManager was destroy!");
}

}  // namespace host
