#include "engine/asset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "engine/asset_bundle.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/package.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The first 24 bytes of a PNG file: signature and the IHDR size fields.
// One list: GCC 12 at -O3 falsely flags growing the vector (-Warray-bounds).
Bytes PngHeader(std::uint8_t width, std::uint8_t height) {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',  0, 0, 0, 13,
          'I',  'H', 'D', 'R', 0,    0,    0,    width, 0, 0, 0, height};
}

TEST(AssetKinds, FontAndMaterialJoinTheTableAndExtensionsStrip) {
  struct Row {
    const char* name;
    AssetKind kind;
    const char* stem;
  };
  // The manifest's name loses only ".json", while "plain.json" matches no rule and keeps its whole
  // name. "Sans.TTF" shows that suffixes match in either case.
  const Row rows[] = {
      {"Sans.TTF", AssetKind::kFont, "Sans"},
      {"glow.mat.json", AssetKind::kMaterial, "glow"},
      {"PromptPanel.prefab.json", AssetKind::kTemplate, "PromptPanel"},
      {"AssetBundleManifest.json", AssetKind::kManifest, "AssetBundleManifest"},
      {"icon.png", AssetKind::kSprite, "icon"},
      {"plain.json", AssetKind::kOther, "plain.json"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(AssetKindOf(row.name), row.kind) << row.name;
    // The left side is a string_view, so the comparison is by content although stem is a pointer.
    EXPECT_EQ(WithoutKindExtension(row.name), row.stem) << row.name;
  }
}

// Uses the constructor rather than Parse, so no hash, duplicate or cycle check runs on these
// entries.
Manifest ManifestOf(std::vector<std::pair<std::string, std::vector<std::string>>> packages) {
  std::vector<ManifestEntry> entries;
  for (auto& [path, dependencies] : packages)
    entries.push_back({path, std::string(64, 'a'), dependencies, false});
  return Manifest(std::move(entries));
}

TEST(ManifestWalk, AllDependenciesArePostOrderEachOnce) {
  struct Row {
    const char* what;
    Manifest manifest;
    std::vector<std::string> walk;  // of "a"
  };
  const Row rows[] = {
      {"tree",
       ManifestOf({{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {}}, {"d", {}}}),
       {"d", "b", "c"}},
      {"diamond",
       ManifestOf({{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}}),
       {"d", "b", "c"}},
      {"none", ManifestOf({{"a", {}}}), {}},
      {"unlisted", ManifestOf({{"b", {}}}), {}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.manifest.GetAllDependencies("a"), row.walk) << row.what;
}

// A manifest whose package i depends on package i + 1.
std::string ChainManifest(int length) {
  std::string json = R"({"format":1,"packages":[)";
  const std::string hash(64, 'a');
  for (int i = 0; i < length; ++i) {
    if (i > 0) json += ',';
    json +=
        R"({"path":"p)" + std::to_string(i) + R"(","sha256":")" + hash + R"(","dependencies":[)";
    if (i + 1 < length) json += "\"p" + std::to_string(i + 1) + "\"";
    json += "]}";
  }
  return json + "]}";
}

TEST(ManifestWalk, LongChainsParseAndWalkWithoutRecursion) {
  Log log;
  testkit::LogCapture capture(log);
  constexpr int kLength = 100000;
  std::string json = ChainManifest(kLength);
  const auto chain = Manifest::Parse(json, log);
  ASSERT_TRUE(chain);
  const std::vector<std::string> walk = chain->GetAllDependencies("p0");
  ASSERT_EQ(walk.size(), std::size_t{kLength - 1});
  EXPECT_EQ(walk.front(), "p" + std::to_string(kLength - 1));
  EXPECT_EQ(walk.back(), "p1");
  // The same chain closed into a cycle is refused, not followed forever.
  json.replace(json.rfind("[]"), 2, R"(["p0"])");
  EXPECT_FALSE(Manifest::Parse(json, log));
  EXPECT_EQ(capture.Errors().size(), 1u);
}

// A template whose objects nest `depth` deep, innermost first built.
std::string NestedTemplate(int depth, std::string_view innerFields = "") {
  std::string json = "{\"name\":\"leaf\"" + std::string(innerFields) + "}";
  for (int i = 1; i < depth; ++i) json = "{\"children\":[" + json + "]}";
  return json;
}

TEST(Templates, DepthAndIntegersAreCheckedBeforeUse) {
  EXPECT_EQ(ParseTemplate(NestedTemplate(kMaxTemplateDepth), "t").name, "t");
  struct Row {
    const char* what;
    std::string json;
  };
  const Row refused[] = {
      {"one level too deep", NestedTemplate(kMaxTemplateDepth + 1)},
      {"ten thousand levels", NestedTemplate(10000)},
      {"layer out of range", R"({"layer":1e10})"},
      {"fractional layer", R"({"layer":1.5})"},
      {"layer past int", R"({"layer":2147483648})"},
      {"children not an array", R"({"children":{}})"},
      {"deep component", R"({"components":[{"type":"Text","x":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}]}"},
  };
  for (const Row& row : refused) {
    Log log;
    testkit::LogCapture capture(log);
    const Asset asset{"deep.prefab.json", AssetKind::kTemplate, BytesOf(row.json)};
    EXPECT_FALSE(LoadedAsset::Decode(asset, log)) << row.what;
    EXPECT_EQ(capture.Errors().size(), 1u) << row.what;
  }
  EXPECT_EQ(ParseTemplate(R"({"layer":-2147483648})", "t").layer, -2147483648);
}

class Bundle : public testing::Test {
 protected:
  Bundle() {
    const std::string panel =
        R"({"name":"PromptPanel","layer":5,"components":[{"type":"Text","text":"hi"}],)"
        R"("children":[{"name":"Title","active":false},{"name":"Body"}]})";
    package_ = Package::Open(BuildPackage({{"PromptPanel.prefab.json", BytesOf(panel)},
                                           {"icon.png", PngHeader(32, 16)},
                                           {"Sans.ttf", BytesOf("font bytes")},
                                           {"glow.mat.json", BytesOf(R"({"shader":"ui"})")},
                                           {"broken.prefab.json", BytesOf("{")}}),
                             "fixture", log_);
  }
  Log log_;
  testkit::LogCapture capture_{log_};
  std::shared_ptr<const Package> package_;
};

TEST_F(Bundle, NamesMatchWithOrWithoutTheirKindsExtension) {
  AssetBundle bundle(package_);
  struct Row {
    const char* name;
    AssetType type;
    const char* found;  // nullptr: absent
  };
  // The type filters after the name matches: "PromptPanel" exists but is absent when asked for as
  // a sprite. A picture answers to both the sprite and the texture type.
  const Row rows[] = {
      {"PromptPanel", AssetType::kPrefab, "PromptPanel.prefab.json"},
      {"promptpanel.prefab.json", AssetType::kPrefab, "PromptPanel.prefab.json"},
      {"PROMPTPANEL", AssetType::kAny, "PromptPanel.prefab.json"},
      {"PromptPanel", AssetType::kSprite, nullptr},
      {"icon", AssetType::kSprite, "icon.png"},
      {"icon", AssetType::kTexture, "icon.png"},
      {"sans", AssetType::kFont, "Sans.ttf"},
      {"glow", AssetType::kMaterial, "glow.mat.json"},
      {"glow", AssetType::kPrefab, nullptr},
      {"missing", AssetType::kAny, nullptr},
  };
  for (const Row& row : rows) {
    Handle<LoadedAsset> asset = bundle.LoadAsset(row.name, row.type, log_);
    if (row.found == nullptr) {
      EXPECT_FALSE(asset) << row.name;
    } else {
      // Ends the test on an empty handle, which would throw when dereferenced below.
      ASSERT_TRUE(asset) << row.name;
      EXPECT_EQ(asset->name(), row.found);
    }
  }
  // Handles are equal when they name the same live object, so two spellings and two types must
  // lead to one asset. Two empty handles would be equal too, but the rows above have shown that
  // "icon" loads.
  EXPECT_EQ(bundle.LoadAsset("icon", AssetType::kSprite, log_),
            bundle.LoadAsset("ICON.png", AssetType::kTexture, log_));  // decoded once
}

TEST_F(Bundle, TemplatesBecomeObjectTreesAndPicturesGiveTheirSize) {
  AssetBundle bundle(package_);
  Handle<LoadedAsset> panel = bundle.LoadAsset("PromptPanel", AssetType::kPrefab, log_);
  ASSERT_TRUE(panel && panel->objectTemplate());
  const ObjectTemplate& root = *panel->objectTemplate();
  EXPECT_EQ(root.name, "PromptPanel");
  EXPECT_EQ(root.layer, 5);
  // The sizes are asserted before indexing, so a wrong tree stops the test instead of reading past
  // the end.
  ASSERT_EQ(root.components.size(), 1u);
  EXPECT_EQ(root.components[0].type, "Text");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "Title");
  EXPECT_FALSE(root.children[0].active);
  EXPECT_EQ(root.children[1].name, "Body");
  // The fixture's picture is a bare 24-byte header without pixel data, so the size must come from
  // the header alone.
  EXPECT_EQ(bundle.LoadAsset("icon", AssetType::kSprite, log_)->imageSize(), (ImageSize{32, 16}));
  EXPECT_EQ(bundle.LoadAsset("sans", AssetType::kFont, log_)->text(), "font bytes");

  EXPECT_FALSE(bundle.LoadAsset("broken", AssetType::kPrefab, log_));
  // The count runs from the fixture's construction, so opening the package and the good loads
  // above must not add errors of their own.
  EXPECT_EQ(capture_.Errors().size(), 1u);
}

TEST_F(Bundle, AsynchronousLoadsShareTheDecodedAsset) {
  AssetBundle bundle(package_);
  auto first = bundle.LoadAssetAsync("PromptPanel", AssetType::kPrefab, log_);
  Handle<LoadedAsset> panel = bundle.Adopt(*first);
  ASSERT_TRUE(panel);
  // A different spelling of the same name must adopt the object already decoded, not a second
  // copy.
  auto again = bundle.LoadAssetAsync("promptpanel", AssetType::kPrefab, log_);
  EXPECT_EQ(bundle.Adopt(*again), panel);
  // The name exists but not as an audio clip, so the request adopts to an empty handle.
  auto missing = bundle.LoadAssetAsync("PromptPanel", AssetType::kAudioClip, log_);
  EXPECT_FALSE(bundle.Adopt(*missing));
}

TEST_F(Bundle, UnloadingWithItsObjectsMakesThemAbsent) {
  for (bool thorough : {true, false}) {
    AssetBundle bundle(package_);
    Handle<LoadedAsset> icon = bundle.LoadAsset("icon", AssetType::kSprite, log_);
    // A thorough unload leaves the handle empty at once. Otherwise the objects are handed over in
    // `kept`, and the handle stays good until that vector is cleared.
    std::vector<std::unique_ptr<LoadedAsset>> kept = bundle.Unload(thorough);
    EXPECT_EQ(static_cast<bool>(icon), !thorough);
    kept.clear();
    EXPECT_FALSE(icon);
  }
}

TEST(FileUrls, OnlyFileAddressesInsideTheRoot) {
  struct Row {
    const char* url;
    std::optional<std::string> path;
  };
  const Row rows[] = {
      {"file:////data/app/ui/prompt.quarn", "/data/app/ui/prompt.quarn"},
      {"file:///data/app/x.quarn", "/data/app/x.quarn"},
      {"file:///data/app/../secret", std::nullopt},
      {"file:///data/other/x.quarn", std::nullopt},
      {"file:///data/application/x.quarn", std::nullopt},
      {"http://host/data/app/x.quarn", std::nullopt},
      {"file://data/app/x.quarn", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(LocalPathOfUrl(row.url, "/data/app/"), row.path) << row.url;
}

TEST(BundleLoads, HashMismatchesAndDamageGiveNoPackage) {
  testkit::TempDir dir;
  const Bytes good = BuildPackage({{"a.txt", BytesOf("a")}});
  const std::string goodHash = base::Sha256Hex(good);
  struct Row {
    const char* what;
    Bytes bytes;
    std::optional<std::string> hash;
    bool opens;
  };
  const Row rows[] = {
      {"checked", good, goodHash, true},
      {"unchecked", good, std::nullopt, true},
      {"wrong hash", good, std::string(64, '0'), false},
      {"damaged", BytesOf("not a zip"), std::nullopt, false},
  };
  for (const Row& row : rows) {
    Log log;
    testkit::LogCapture capture(log);
    PackageReader reader = [&](const std::string&) { return std::optional<Bytes>(row.bytes); };
    auto load =
        LoadBundleAsync("file://" + dir.Slashed() + "p.quarn", row.hash, dir.path(), reader, log);
    EXPECT_EQ(static_cast<bool>(load->Take()), row.opens) << row.what;
    EXPECT_EQ(capture.Errors().size(), row.opens ? 0u : 1u) << row.what;
  }
}

// The file reader meets whatever the data directory holds: a folder where
// a package should be, or no file at all, reads as missing.
TEST(BundleLoads, AFolderOrNothingAtThePackagePathGivesNoPackage) {
  testkit::TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.quarn");
  for (const char* name : {"folder.quarn", "absent.quarn"}) {
    EXPECT_FALSE(FileReader()((dir.path() / name).string())) << name;
    Log log;
    testkit::LogCapture capture(log);
    auto load = LoadBundleAsync("file://" + dir.Slashed() + name, std::nullopt, dir.path(),
                                FileReader(), log);
    EXPECT_FALSE(load->Take()) << name;
    EXPECT_EQ(capture.Errors().size(), 1u) << name;
  }
}

}  // namespace
}  // namespace engine
