#include "host/resources/resource_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/util/paths.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/package_fixture.h"
#include "testing/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using engine::AssetType;

std::string Panel(const std::string& name) {
  return R"({"name":")" + name + R"(","children":[{"name":"Title"}]})";
}

// ui/prompt, common/prompt, atlas (sprites a and c, a font, a material),
// x, y and p (p needs x and y), share_a and share_b (both need shared_c).
testkit::PackageTree Fixture() {
  testkit::PackageTree tree;
  tree.files = {
      {"packages/ui/prompt/PromptPanel.prefab.json", Panel("PromptPanel")},
      {"packages/common/prompt/Note.txt", "note"},
      {"packages/atlas/a.png", testkit::PngHeader(4, 2)},
      {"packages/atlas/c.png", testkit::PngHeader(8, 8)},
      {"packages/atlas/Sans.ttf", "font"},
      {"packages/atlas/glow.mat.json", R"({"shader":"ui"})"},
      {"packages/atlas/Frame.prefab.json", Panel("Frame")},
      {"packages/x/X.prefab.json", Panel("X")},
      {"packages/y/Y.prefab.json", Panel("Y")},
      {"packages/p/P.prefab.json", Panel("P")},
      {"packages/share_a/A.prefab.json", Panel("A")},
      {"packages/share_b/B.prefab.json", Panel("B")},
      {"packages/shared_c/C.prefab.json", Panel("C")},
  };
  tree.dependencies = {{"p", {"x", "y"}}, {"share_a", {"shared_c"}}, {"share_b", {"shared_c"}}};
  return tree;
}

using testkit::Eventually;

// The data directory, in the runtime's in-memory files.
struct MemoryDataDir {
  std::filesystem::path path() const { return "/data"; }
  std::string Slashed() const { return "/data/"; }
};

class Resources : public testing::Test {
 protected:
  Resources() {
    testkit::PackInto(Fixture(), data_.path(), files_);
    testkit::ReorderManifest(data_.path(),
                             {"ui/prompt.quarn", "common/prompt.quarn", "atlas.quarn"}, files_);
    world_.CreateObject(ManagerName::Game);
    resources_ = Facade::AddManager<ResourceManager>(ManagerName::Resource);
    resources_->SetPackageReader([this](const std::string& path) {
      {
        std::lock_guard lock(readsMutex_);
        ++reads_[fs::path(path).lexically_relative(data_.path()).string()];
        readOrder_.push_back(fs::path(path).filename().string());
      }
      return engine::FileReader(files_)(path);
    });
  }

  void Initialize() {
    bool ready = false;
    resources_->Initialize("StreamingAssets", [&] { ready = true; });
    ASSERT_TRUE(FramesUntil([&] { return ready; }));
    ASSERT_TRUE(resources_->assetBundleManifest());
  }
  bool FramesUntil(const std::function<bool()>& done) {
    return Eventually([&] {
      frames_.Step();
      return done();
    });
  }
  // Runs frames until every callback made by Record has run.
  void Settle() {
    ASSERT_TRUE(FramesUntil([&] {
      for (const auto& [path, pending] : pendingCallbacks_)
        if (pending > 0) return false;
      return true;
    }));
  }
  // A native callback that records the asset names it got, under `label`.
  AssetsAction Record(const std::string& label, const std::string& path) {
    ++pendingCallbacks_[path];
    return [this, label, path](const AssetList& assets) {
      --pendingCallbacks_[path];
      std::string names;
      for (const auto& asset : assets)
        names += (names.empty() ? "" : ",") + (asset ? asset->ToString() : "-");
      calls_.push_back(label + ":" + names);
    };
  }
  int Count(const std::string& path) {
    AssetBundleInfo* info = resources_->GetLoadedAssetBundle(path);
    return info ? info->m_ReferencedCount : -1;  // -1: not loaded
  }
  int Reads(const std::string& path) {
    std::lock_guard lock(readsMutex_);
    return reads_[path];
  }

  const MemoryDataDir data_{};
  // Before the world: package reads may still run while it goes.
  std::mutex readsMutex_;
  std::map<std::string, int> reads_;
  std::vector<std::string> readOrder_;
  testkit::HostRuntime host_{
      {.paths = PathSettings{data_.Slashed(), data_.Slashed(), data_.Slashed()},
       .memoryFiles = true}};
  engine::MemoryEnv& files_ = host_.memory();
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  testkit::FrameDriver frames_{world_};
  ResourceManager* resources_ = nullptr;
  std::map<std::string, int> pendingCallbacks_;
  std::vector<std::string> calls_;
};

TEST_F(Resources, InitializeLoadsTheManifestFromTheDataDirectory) {
  Initialize();
  EXPECT_EQ(resources_->baseDownloadingURL(), "file:///" + data_.Slashed());
  EXPECT_EQ(resources_->allManifest().front(), "ui/prompt.quarn");
  EXPECT_EQ(Count("StreamingAssets"), 1);
}

TEST_F(Resources, NamesNormaliseAgainstTheManifest) {
  Initialize();
  struct Row {
    const char* name;
    std::optional<std::string> path;
    const char* error;
  };
  const Row rows[] = {
      {"Prompt", "ui/prompt.quarn", nullptr},
      {"ui/Prompt", "ui/prompt.quarn", nullptr},
      {"COMMON/prompt.quarn", "common/prompt.quarn", nullptr},
      {"Atlas", "atlas.quarn", nullptr},
      {"StreamingAssets", "StreamingAssets", nullptr},
      {"streamingassets", std::nullopt, "GetRealAssetPath Error:>>streamingassets.quarn"},
      {"nothing", std::nullopt, "GetRealAssetPath Error:>>nothing.quarn"},
      {"../x", std::nullopt, "GetRealAssetPath: refused package name ../x"},
      {"/etc/passwd", std::nullopt, "GetRealAssetPath: refused package name /etc/passwd"},
      {"ui\\prompt", std::nullopt, "GetRealAssetPath: refused package name ui\\prompt"},
  };
  for (const Row& row : rows) {
    log_.Clear();
    EXPECT_EQ(resources_->GetRealAssetPath(row.name), row.path) << row.name;
    EXPECT_EQ(log_.Errors(),
              row.error ? std::vector<std::string>{row.error} : std::vector<std::string>{})
        << row.name;
  }
}

TEST_F(Resources, TwoRequestsInOneFrameReadThePackageOnceAndCountTwo) {
  Initialize();
  log_.Clear();
  resources_->LoadPrefab("Prompt", {"PromptPanel"}, Record("first", "ui/prompt.quarn"));
  resources_->LoadPrefab("ui/prompt", {"promptpanel.prefab.json"},
                         Record("second", "ui/prompt.quarn"));
  Settle();
  EXPECT_EQ(calls_, (std::vector<std::string>{"first:PromptPanel.prefab.json",
                                              "second:PromptPanel.prefab.json"}));
  EXPECT_EQ(Reads("ui/prompt.quarn"), 1);
  EXPECT_EQ(Count("ui/prompt.quarn"), 2);
  EXPECT_EQ(log_.Warnings(),
            std::vector<std::string>{"-----------Start LoadAsset:ui/prompt.quarn"});
  resources_->UnloadAssetBundle("Prompt");
  EXPECT_EQ(Count("ui/prompt.quarn"), 1);
  resources_->UnloadAssetBundle("Prompt");
  EXPECT_EQ(Count("ui/prompt.quarn"), -1);
  EXPECT_TRUE(log_.Contains("ui/prompt.quarn has been unloaded successfully"));
}

TEST_F(Resources, TheCallbackRunsInsideTheCallWhenNothingIsLeftToLoad) {
  Initialize();
  resources_->LoadPrefab("Prompt", {"PromptPanel"}, Record("load", "ui/prompt.quarn"));
  Settle();
  resources_->LoadPrefab("Prompt", std::vector<std::string>{}, Record("empty", "ui/prompt.quarn"));
  EXPECT_EQ(calls_.back(), "empty:");
}

TEST_F(Resources, UnloadingWhileARequestIsPendingOnlyLowersTheCount) {
  Initialize();
  resources_->LoadPrefab("Prompt", {"PromptPanel"}, Record("load", "ui/prompt.quarn"));
  Settle();
  resources_->LoadPrefab("Prompt", {"PromptPanel"},
                         Record("again", "ui/prompt.quarn"));  // waits a frame
  resources_->UnloadAssetBundle("Prompt");
  EXPECT_EQ(Count("ui/prompt.quarn"), 0);
  Settle();
  EXPECT_EQ(Count("ui/prompt.quarn"), 1);
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(Resources, ScriptFunctionsGetOneEntryPerNameAbsentWhereMissing) {
  Initialize();
  std::optional<engine::Value> got;
  resources_->LoadSprite("atlas", {"a", "b", "c"},
                         ScriptFunction([&](const engine::Value& v) { got = v; }));
  ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
  const auto* list = got->Get<engine::Value::List>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].ToString(), "a.png");
  EXPECT_TRUE((*list)[1].IsNil());
  EXPECT_EQ((*list)[2].ToString(), "c.png");
}

TEST_F(Resources, KindsPickTheirEntriesAndTemplatesDecode) {
  Initialize();
  std::vector<engine::Handle<engine::Object>> got;
  auto keep = [&](const AssetList& assets) { got.insert(got.end(), assets.begin(), assets.end()); };
  resources_->LoadPrefab("atlas", {"Frame", "a"}, keep);  // a sprite is no template
  resources_->LoadFont("atlas", {"sans"}, keep);
  resources_->LoadMaterial("atlas", {"GLOW"}, keep);
  resources_->LoadSprite("atlas", {"Frame"}, keep);
  ASSERT_TRUE(FramesUntil([&] { return got.size() == 5; }));
  const auto asset = [&](int i) { return got[i].As<engine::LoadedAsset>(); };
  ASSERT_TRUE(asset(0) && asset(0)->objectTemplate());
  EXPECT_EQ(asset(0)->objectTemplate()->children.at(0).name, "Title");
  EXPECT_FALSE(got[1]);
  EXPECT_EQ(asset(2)->kind(), engine::AssetKind::kFont);
  EXPECT_EQ(asset(3)->kind(), engine::AssetKind::kMaterial);
  EXPECT_FALSE(got[4]);
}

TEST_F(Resources, DependenciesCountPerDependent) {
  Initialize();
  resources_->LoadPrefab("x", {"X"}, Record("x", "x.quarn"));
  Settle();
  resources_->LoadPrefab("p", {"P"}, Record("p", "p.quarn"));
  Settle();
  EXPECT_EQ(Count("x.quarn"), 2);
  EXPECT_EQ(Count("y.quarn"), 1);
  EXPECT_EQ(Count("p.quarn"), 1);
  log_.Clear();
  resources_->UnloadAssetBundle("p");
  EXPECT_EQ(Count("x.quarn"), 1);
  EXPECT_EQ(Count("y.quarn"), -1);
  EXPECT_EQ(Count("p.quarn"), -1);
  EXPECT_EQ(log_.Infos(),
            (std::vector<std::string>{"4 assetbundle(s) in memory before unloading p.quarn",
                                      "p.quarn has been unloaded successfully",
                                      "y.quarn has been unloaded successfully",
                                      "2 assetbundle(s) in memory after unloading p.quarn"}));
}

TEST_F(Resources, ADependentKeepsItsDependenciesUntilItGoes) {
  Initialize();
  resources_->LoadPrefab("p", {"P"}, Record("p1", "p.quarn"));
  resources_->LoadPrefab("p", {"P"}, Record("p2", "p.quarn"));
  Settle();
  resources_->UnloadAssetBundle("p");
  EXPECT_EQ(Count("p.quarn"), 1);
  EXPECT_EQ(Count("y.quarn"), 1);
  resources_->UnloadAssetBundle("p");
  EXPECT_EQ(Count("y.quarn"), -1);
}

// Requests in one frame that all need shared_c while it is not loaded.
TEST_F(Resources, ALoadInFlightIsJoinedAndReadOnce) {
  struct Row {
    const char* what;
    std::vector<std::string> packages;
    int count;  // shared_c's count afterwards
  };
  const Row rows[] = {
      {"two dependents", {"share_a", "share_b"}, 2},
      {"a dependent and a direct request", {"share_a", "shared_c"}, 2},
  };
  Initialize();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      std::lock_guard lock(readsMutex_);
      reads_.clear();
    }
    calls_.clear();
    for (const std::string& package : row.packages) {
      resources_->LoadPrefab(package, std::vector<std::string>{},
                             Record(package, package + ".quarn"));
    }
    Settle();
    EXPECT_EQ(calls_.size(), row.packages.size());
    EXPECT_EQ(Reads("shared_c.quarn"), 1);
    EXPECT_EQ(Count("shared_c.quarn"), row.count);
    for (const std::string& package : row.packages) resources_->UnloadAssetBundle(package);
    EXPECT_EQ(Count("shared_c.quarn"), -1);
  }
}

TEST_F(Resources, AThrowingCallbackSparesTheRestOfTheList) {
  Initialize();
  int served = 0;
  resources_->LoadPrefab("Prompt", {"PromptPanel"}, ScriptFunction([](const engine::Value&) {
                           throw std::runtime_error("script error");
                         }));
  resources_->LoadPrefab("Prompt", {"PromptPanel"},
                         AssetsAction([&](const AssetList&) { ++served; }));
  ASSERT_TRUE(FramesUntil([&] { return served == 1; }));
  frames_.Step();
  EXPECT_EQ(Count("ui/prompt.quarn"), 2);
  EXPECT_EQ(log_.Errors(), std::vector<std::string>{
                               "LoadAsset callback for ui/prompt.quarn failed: script error"});
  resources_->LoadPrefab("Prompt", {"PromptPanel"},
                         AssetsAction([&](const AssetList&) { ++served; }));
  ASSERT_TRUE(FramesUntil([&] { return served == 2; }));
}

TEST_F(Resources, RefusedRequestsQueueNothing) {
  EXPECT_THROW(resources_->LoadPrefab("Prompt", {"PromptPanel"}, AssetsAction{}), std::logic_error);
  Initialize();
  // Names that would leave the data directory, on both paths.
  const std::string unsafe[] = {"../x", "ui/../../x", "/etc/passwd", "ui\\x",
                                std::string("ui\0/x", 5)};
  for (const std::string& name : unsafe) {
    EXPECT_THROW(resources_->LoadPrefab(name, {"X"}, AssetsAction{}), std::invalid_argument)
        << name;
    EXPECT_THROW(resources_->SyncLoadAssetBundle(name), std::invalid_argument) << name;
  }
  EXPECT_THROW(resources_->LoadPrefab("unknown", {"X"}, AssetsAction{}), std::invalid_argument);
  EXPECT_THROW(resources_->UnloadAssetBundle("unknown"), std::invalid_argument);
}

TEST_F(Resources, APackageWhoseHashDiffersFailsToLoad) {
  Initialize();
  files_.WriteFile(data_.Slashed() + "x.quarn",
                   files_.ReadFile(data_.Slashed() + "x.quarn").value() + "tampered");
  resources_->LoadPrefab("x", {"X"}, Record("x", "x.quarn"));
  ASSERT_TRUE(FramesUntil([&] { return log_.Contains("OnLoadAsset--->>>x.quarn"); }));
  frames_.Step();
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(Count("x.quarn"), -1);
  EXPECT_TRUE(log_.Contains("does not match its SHA-256"));
  // The request list is gone: a later request starts afresh.
  resources_->LoadPrefab("x", {"X"}, Record("again", "x.quarn"));
  EXPECT_EQ(log_.Warnings().back(), "-----------Start LoadAsset:x.quarn");
}

TEST_F(Resources, SynchronousLoadsReadDependenciesFirstAndOnce) {
  resources_->SyncInitialize();
  ASSERT_TRUE(resources_->syncManifest());
  readOrder_.clear();
  EXPECT_TRUE(resources_->SyncLoadPrefab("P", "P"));
  EXPECT_TRUE(resources_->SyncLoadAssetBundle("p"));
  EXPECT_EQ(readOrder_, (std::vector<std::string>{"x.quarn", "y.quarn", "p.quarn"}));
  EXPECT_EQ(log_.Warnings(),
            (std::vector<std::string>{"LoadFile::>> " + data_.Slashed() + "p.quarn",
                                      "LoadFile::>> " + data_.Slashed() + "x.quarn",
                                      "LoadFile::>> " + data_.Slashed() + "y.quarn"}));
  EXPECT_FALSE(resources_->SyncLoadSprite("atlas", "Frame"));
  EXPECT_EQ(resources_->SyncLoadTexture("ATLAS", "a")->imageSize(), (engine::ImageSize{4, 2}));
}

TEST_F(Resources, SynchronousLoadsWithoutAManifestSkipDependencies) {
  files_.RemoveAll(data_.Slashed() + "StreamingAssets");
  resources_->SyncInitialize();
  EXPECT_TRUE(resources_->SyncLoadAssetBundle("p"));
  EXPECT_EQ(Reads("p.quarn"), 1);
  EXPECT_EQ(Reads("x.quarn"), 0);
  ASSERT_EQ(log_.Errors().size(), 1u);
  EXPECT_NE(log_.Errors()[0].find("p.quarn loads without its dependencies"), std::string::npos);
}

TEST_F(Resources, SynchronousFailuresCacheNothing) {
  resources_->SyncInitialize();
  const std::string x = files_.ReadFile(data_.Slashed() + "x.quarn").value();
  files_.RemoveAll(data_.Slashed() + "x.quarn");
  EXPECT_THROW(resources_->SyncLoadAssetBundle("x"), std::runtime_error);
  files_.WriteFile(data_.Slashed() + "x.quarn", x);
  EXPECT_TRUE(resources_->SyncLoadAssetBundle("x"));

  files_.WriteFile(data_.Slashed() + "y.quarn", "not a package");
  log_.Clear();
  EXPECT_THROW(resources_->SyncLoadAssetBundle("y"), std::runtime_error);
  EXPECT_EQ(log_.Errors().size(), 1u);
  EXPECT_THROW(resources_->SyncLoadAssetBundle("y"), std::runtime_error);  // not cached
}

TEST_F(Resources, ThoroughUnloadsMakeTheAssetsAbsent) {
  Initialize();
  for (bool thorough : {false, true}) {
    engine::Handle<engine::Object> panel;
    resources_->LoadPrefab("Prompt", {"PromptPanel"},
                           AssetsAction([&](const AssetList& a) { panel = a[0]; }));
    ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(panel); }));
    resources_->UnloadAssetBundle("Prompt", thorough);
    EXPECT_EQ(static_cast<bool>(panel), !thorough);
    world_.UnloadUnusedAssets();
    EXPECT_FALSE(panel);
  }
}

TEST_F(Resources, DestructionUnloadsNothingAndSaysSo) {
  resources_->SyncInitialize();
  world_.DestroyImmediate(*resources_);
  EXPECT_TRUE(log_.Contains("~ResourceManager was destroy!"));
}

}  // namespace
}  // namespace host
