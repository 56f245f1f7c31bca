#include "tools/pack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "base/sha256.h"
#include "engine/content_format.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/package.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the content is on disk before
  // anything reads it.
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below root, by relative path, with its content.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      tree[entry.path().lexically_relative(root).string()] = Read(entry.path());
  return tree;
}

// A small app source tree in a temp folder, and packing it.
struct Sample {
  Sample() {
    Write(src("lua/Main.lua"), "function Main() end");
    Write(src("lua/Logic/Network.lua"), "return {}");
    Write(src("lua/Logic/Sub/Thing.lua"), "return 1");
    Write(src("lua/Logic/notes.md"), "not a script");
    Write(src("lua/.hidden/Skip.lua"), "skipped");
    Write(src("packages/Panels/Main/Panel.prefab.json"), "{}");
    Write(src("packages/common/Icon.png"), "png");
    Write(src("packages.json"), R"({"panels/main": ["common"]})");
  }
  fs::path src(const std::string& relative) const { return dir.path() / "src" / relative; }
  fs::path Out(const std::string& name) const { return dir.path() / name; }
  void PackTo(const std::string& name, const std::string& version = "1.0.7") {
    Pack({.source = dir.path() / "src", .output = Out(name), .version = version});
  }
  std::shared_ptr<const engine::Package> OpenPackage(const fs::path& path) {
    const std::string bytes = Read(path);
    return engine::Package::Open(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path.string(),
        log);
  }
  testkit::TempDir dir;
  engine::Log log;
};

// Googletest creates a new fixture object per test, so each test starts with an unspoiled tree.
class PackTest : public ::testing::Test, public Sample {};

TEST_F(PackTest, PacksScriptsResourcesAndTheManifestReproducibly) {
  PackTo("a");
  PackTo("b");
  const auto tree = Tree(Out("a"));
  EXPECT_EQ(tree, Tree(Out("b")));
  std::vector<std::string> paths;
  for (const auto& [path, content] : tree) paths.push_back(path);
  EXPECT_EQ(paths, (std::vector<std::string>{"StreamingAssets", "common.quarn", "files.txt",
                                             "lua/lua.quarn", "lua/lua_logic.quarn",
                                             "lua/lua_logic_sub.quarn", "panels/main.quarn",
                                             "version.txt"}));
  EXPECT_EQ(tree.at("version.txt"), "1.0.7");
  EXPECT_TRUE(OpenPackage(Out("a") / "lua/lua_logic_sub.quarn")->Find("Thing.lua.bytes"));
  EXPECT_EQ(OpenPackage(Out("a") / "lua/lua_logic.quarn")->AssetNames(),
            std::vector<std::string>{"Network.lua.bytes"});
  EXPECT_TRUE(OpenPackage(Out("a") / "panels/main.quarn")->Find("Panel.prefab.json"));

  auto manifest = engine::Manifest::FromPackage(*OpenPackage(Out("a") / "StreamingAssets"), log);
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->packages().size(), 5u);
  std::string expectedFiles;
  for (const auto& entry : manifest->packages()) {
    const std::string bytes = tree.at(entry.path);
    EXPECT_EQ(entry.sha256, base::Sha256Hex(bytes)) << entry.path;
    expectedFiles += entry.path + "|" + entry.sha256 + "|" + std::to_string(bytes.size()) + "\n";
  }
  EXPECT_EQ(manifest->Find("panels/main.quarn")->dependencies,
            std::vector<std::string>{"common.quarn"});
  const std::string streaming = tree.at("StreamingAssets");
  expectedFiles += "StreamingAssets|" + base::Sha256Hex(streaming) + "|" +
                   std::to_string(streaming.size()) + "\n";
  EXPECT_EQ(tree.at("files.txt"), expectedFiles);
  PackTo("c", "2.0");
  EXPECT_EQ(Read(Out("c") / "version.txt"), "2.0");
}

TEST_F(PackTest, RefusesAmbiguousOrUnsafeInput) {
  struct Case {
    const char* what;
    std::function<void(Sample&)> spoil;
  };
  const Case cases[] = {
      {"folder and underscore", [](Sample& t) { Write(t.src("lua/Logic_Sub/Other.lua"), ""); }},
      {"folders differing in case", [](Sample& t) { Write(t.src("lua/logic/Other.lua"), ""); }},
      {"names differing in case", [](Sample& t) { Write(t.src("lua/Logic/network.lua"), ""); }},
      {"unknown dependency",
       [](Sample& t) { Write(t.src("packages.json"), R"({"common": ["nothing"]})"); }},
      {"unknown package", [](Sample& t) { Write(t.src("packages.json"), R"({"nothing": []})"); }},
      {"cycle",
       [](Sample& t) {
         Write(t.src("packages.json"), R"({"common": ["panels/main"], "panels/main": ["common"]})");
       }},
      {"bad json", [](Sample& t) { Write(t.src("packages.json"), "{"); }},
      {"pipe in a name", [](Sample& t) { Write(t.src("packages/common/a|b.png"), ""); }},
      {"loose resource", [](Sample& t) { Write(t.src("packages/loose.png"), ""); }},
      {"symbolic link",
       [](Sample& t) { fs::create_symlink("/etc/hostname", t.src("lua/Link.lua")); }},
  };
  for (const Case& c : cases) {
    Sample fresh;
    c.spoil(fresh);
    EXPECT_THROW(fresh.PackTo("out"), PackError) << c.what;
  }
}

TEST_F(PackTest, AFailedPackageIsNamedWithItsPathAndTheCause) {
  Write(src("packages/common/caf\xE9.png"), "");
  try {
    PackTo("out");
    ADD_FAILURE() << "a name that is not UTF-8 was packed";
  } catch (const PackError& e) {
    const std::string message = e.what();
    for (const char* part : {"common.quarn", "caf\xE9.png", "UTF-8"})
      EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
  }
}

TEST_F(PackTest, AVersionThatIsNotTheHostsIsWarnedAbout) {
  EXPECT_EQ(VersionWarning(engine::kDefaultVersion), "");
  const std::string warning = VersionWarning("2.0");
  EXPECT_NE(warning.find("2.0"), std::string::npos) << warning;
  EXPECT_NE(warning.find(std::string(engine::kDefaultVersion)), std::string::npos) << warning;
  const testkit::RunResult run = testkit::RunToEnd(
      TESSEL_PACK_EXE, {src("").string(), Out("v2").string(), "--version", "2.0"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: " + warning), std::string::npos) << run.err;
  EXPECT_EQ(Read(Out("v2") / "version.txt"), "2.0");
}

TEST_F(PackTest, ResourcesKeepTheirFoldersInOnePackageOutsideTheManifest) {
  PackTo("none");  // no resources: no package
  EXPECT_FALSE(fs::exists(Out("none") / "resources.quarn"));
  Write(src("resources/Sound/click.wav"), "wav");
  Write(src("resources/UI/Icons/star.png"), "png");
  Write(dir.path() / "made/Sound/bgm_main.ogg", "ogg");
  Pack({.source = dir.path() / "src", .output = Out("a"), .resources = {dir.path() / "made"}});
  const std::string bytes = Read(Out("a") / "resources.quarn");
  const auto package = engine::Package::Open(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      "resources.quarn", log, engine::EntryNames::kFolders);
  ASSERT_TRUE(package);
  EXPECT_EQ(
      package->AssetNames(),
      (std::vector<std::string>{"Sound/bgm_main.ogg", "Sound/click.wav", "UI/Icons/star.png"}));
  EXPECT_EQ(Read(Out("a") / "files.txt").find("resources"), std::string::npos);

  Write(dir.path() / "made/Sound/click.wav", "twice");
  EXPECT_THROW(
      Pack({.source = dir.path() / "src", .output = Out("b"), .resources = {dir.path() / "made"}}),
      PackError);
}

TEST_F(PackTest, ToolExitsNonZeroOnAKeyCollision) {
  const std::string exe = TESSEL_PACK_EXE;
  const std::string quiet = " 2>/dev/null";
  EXPECT_EQ(std::system((exe + " " + src("").string() + " " + Out("ok").string() + quiet).c_str()),
            0);
  Write(src("lua/Logic_Sub/Other.lua"), "");
  EXPECT_NE(std::system((exe + " " + src("").string() + " " + Out("bad").string() + quiet).c_str()),
            0);
  EXPECT_NE(std::system((exe + quiet).c_str()), 0);
}

}  // namespace
}  // namespace tools
