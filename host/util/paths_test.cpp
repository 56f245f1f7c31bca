#include "host/util/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "engine/world.h"
#include "host/util/app_const.h"
#include "host/util/util.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace host {
namespace {
namespace fs = std::filesystem;

TEST(Paths, DefaultsFollowTheXdgVariables) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string dataDir;
    std::string preferences;
  };
  const Case cases[] = {
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
       "/d/tessel/",
       "/c/tessel/preferences.json"},
      {{{"HOME", "/h"}}, "/h/.local/share/tessel/", "/h/.config/tessel/preferences.json"},
      {{{"HOME", "/h"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
       "/h/.local/share/tessel/",
       "/h/.config/tessel/preferences.json"},
      {{{"HOME", "/h/"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", "rel"}},
       "/h/.local/share/tessel/",
       "/h/.config/tessel/preferences.json"},
  };
  for (const Case& c : cases) {
    engine::MemoryEnv env;  // one table row's variables
    for (const auto& [name, value] : c.env) env.SetVar(name, value);
    EXPECT_EQ(DefaultDataDir(env), c.dataDir);
    EXPECT_EQ(DefaultPreferencesFile(env), c.preferences);
  }
}

TEST(Paths, SettingsAreAbsoluteAndSlashed) {
  EXPECT_EQ(SlashedAbsolute("/a/b/../c"), "/a/c/");
  EXPECT_EQ(SlashedAbsolute("/a/c/"), "/a/c/");
  EXPECT_EQ(SlashedAbsolute("rel"), fs::current_path().string() + "/rel/");
  const std::string content = DefaultContentDir();
  EXPECT_EQ(content, ExecutableDir() + "/StreamingAssets/");

  const testkit::HostRuntime host({.paths = PathSettings{"/x/tessel/", "/x/content/", "/x/bin"}});
  EXPECT_EQ(Util::DataPath(), "/x/tessel/");
  EXPECT_EQ(Util::AppContentPath(), "/x/content/");
  EXPECT_EQ(Util::GetRelativePath(), "file:////x/tessel/");
  EXPECT_EQ(AppConst::FrameworkRoot(), "/x/bin/Tessel");
}

TEST(Paths, InsideComparesWholeComponents) {
  struct Case {
    const char* path;
    bool inside;
  };
  const Case cases[] = {{"/x/tessel", true},
                        {"/x/tessel/", true},
                        {"/x/tessel/a/b", true},
                        {"/x/tessel/a/../b", true},
                        {"/x/tessel-old", false},
                        {"/x/tessel/../tessel-old", false},
                        {"/x", false},
                        {"/", false},
                        {"/x/tesse", false}};
  for (const Case& c : cases) EXPECT_EQ(IsSameOrInside("/x/tessel/", c.path), c.inside) << c.path;
}

// root/tessel/ is the data directory, with a sibling sharing its prefix, a
// folder outside, and a link from inside to outside. On the disk: the guard
// is about real links, which the in-memory files do not have.
class DataDirectoryGuard : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(data_ / "sub");
    fs::create_directories(sibling_);
    fs::create_directories(outside_);
    Touch(data_ / "sub" / "file.txt");
    Touch(outside_ / "keep.txt");
    Touch(sibling_ / "keep.txt");
    fs::create_directory_symlink(outside_, data_ / "link");
  }
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
  bool Delete(const fs::path& path) { return DeleteInDataDirectory(path, data_.string() + "/"); }

  testkit::HostRuntime host_;
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  testkit::TempDir root_;
  fs::path data_ = root_.path() / "tessel";
  fs::path sibling_ = root_.path() / "tessel-old";
  fs::path outside_ = root_.path() / "outside";
};

TEST_F(DataDirectoryGuard, RefusesEverythingOutside) {
  for (const fs::path& path : {fs::path("/"), root_.path(), sibling_, data_ / ".." / "outside",
                               data_ / "link" / "keep.txt", fs::path()}) {
    log_.Clear();
    EXPECT_FALSE(Delete(path)) << path;
    EXPECT_EQ(log_.Errors().size(), 1u) << path;
  }
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt"));
  EXPECT_TRUE(fs::exists(sibling_ / "keep.txt"));
  EXPECT_TRUE(fs::exists(data_ / "sub" / "file.txt"));
}

TEST_F(DataDirectoryGuard, RemovesALinkButNotItsTarget) {
  EXPECT_TRUE(Delete(data_ / "link"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / "link")));
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt"));
}

TEST_F(DataDirectoryGuard, DeletesInsideAndTheDirectoryItself) {
  EXPECT_TRUE(Delete(data_ / "sub"));
  EXPECT_FALSE(fs::exists(data_ / "sub"));
  EXPECT_TRUE(Delete(data_ / "sub"));  // already gone is fine
  EXPECT_TRUE(Delete(data_));
  EXPECT_FALSE(fs::exists(data_));
  EXPECT_TRUE(fs::exists(outside_ / "keep.txt"));
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(DataDirectoryGuard, LeavesThePreferencesOutsideAlone) {
  const fs::path file = root_.path() / "config" / "preferences.json";
  {
    engine::Preferences saved(world_.log());
    saved.Open(file);
    saved.SetString("k", "v");
    ASSERT_TRUE(saved.Save());
  }
  ASSERT_TRUE(Delete(data_));
  engine::Preferences reopened(world_.log());
  reopened.Open(file);
  EXPECT_EQ(reopened.GetString("k"), "v");
}

// On the disk: the folder's mode is the point.
TEST(DataDirectory, IsCreatedPrivate) {
  const testkit::HostRuntime host;
  testkit::TempDir root;
  const std::string dir = root.Slashed() + "a/b/tessel/";
  ASSERT_TRUE(EnsureDataDirectory(dir));
  struct stat info {};
  ASSERT_EQ(stat(dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_TRUE(EnsureDataDirectory(dir));

  std::ofstream(root.path() / "file") << "x";
  EXPECT_FALSE(EnsureDataDirectory(root.Slashed() + "file/"));
}

}  // namespace
}  // namespace host
