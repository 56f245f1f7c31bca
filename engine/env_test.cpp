#include "engine/env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace engine {
namespace {

// The same checks run on the real files (in a temporary folder) and in
// memory: tests that use MemoryEnv see what the program sees.
class EnvContract : public testing::TestWithParam<bool> {
 protected:
  EnvContract() {
    if (GetParam()) {
      env_ = &PosixEnv();
      root_ = dir_.Slashed();
    } else {
      memory_ = std::make_unique<MemoryEnv>();
      env_ = memory_.get();
      root_ = "/tmp/root/";
      env_->CreateDirectories(root_);
    }
  }

  testkit::TempDir dir_;
  std::unique_ptr<MemoryEnv> memory_;
  Env* env_ = nullptr;
  std::string root_;
};

TEST_P(EnvContract, FilesAndFolders) {
  Env& env = *env_;
  std::string error;
  EXPECT_FALSE(env.WriteFile(root_ + "a/b.txt", "x", &error)) << "the folder must exist";
  ASSERT_TRUE(env.CreateDirectories(root_ + "a/c"));
  ASSERT_TRUE(env.WriteFile(root_ + "a/b.txt", std::string("x\0y", 3)));
  EXPECT_EQ(env.ReadFile(root_ + "a/b.txt"), std::string("x\0y", 3));
  EXPECT_TRUE(env.IsRegularFile(root_ + "a/b.txt"));
  EXPECT_TRUE(env.IsDirectory(root_ + "a/c"));
  EXPECT_TRUE(env.Exists(root_ + "a"));
  EXPECT_FALSE(env.IsLink(root_ + "a"));
  EXPECT_EQ(env.ListFolder(root_ + "a"), (std::vector<std::string>{"b.txt", "c"}));
  EXPECT_TRUE(env.ListFolder(root_ + "missing").empty());

  ReadError failure;
  EXPECT_FALSE(env.ReadFile(root_ + "missing", &failure));
  EXPECT_FALSE(failure.opened);
  EXPECT_EQ(failure.reason, "No such file or directory");
  EXPECT_FALSE(env.ReadFile(root_ + "a", &failure)) << "a folder does not read";

  ASSERT_TRUE(env.CopyFile(root_ + "a/b.txt", root_ + "copy"));
  EXPECT_EQ(env.ReadBytes(root_ + "copy"), (std::vector<std::uint8_t>{'x', 0, 'y'}));
  ASSERT_TRUE(env.WriteFile(root_ + "copy", "z"));
  EXPECT_EQ(env.ReadFile(root_ + "copy"), "z") << "a write replaces";

  EXPECT_TRUE(env.RemoveAll(root_ + "a"));
  EXPECT_FALSE(env.Exists(root_ + "a/b.txt"));
  EXPECT_FALSE(env.Exists(root_ + "a"));
  EXPECT_TRUE(env.Exists(root_ + "copy"));
  EXPECT_TRUE(env.RemoveAll(root_ + "missing"));

  ASSERT_TRUE(env.CreatePrivateDirectory(root_ + "p/q"));
  EXPECT_TRUE(env.IsDirectory(root_ + "p/q"));
  EXPECT_TRUE(env.CreatePrivateDirectory(root_ + "p/q")) << "an existing folder is fine";
}

TEST_P(EnvContract, APrivateDirectoryOverAFileFailsAndLeavesItsMode) {
  Env& env = *env_;
  ASSERT_TRUE(env.WriteFile(root_ + "file", "mine"));
  if (GetParam()) {
    ASSERT_EQ(chmod((root_ + "file").c_str(), 0644), 0);
  }
  std::string error;
  EXPECT_FALSE(env.CreatePrivateDirectory(root_ + "file", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(env.ReadFile(root_ + "file"), "mine");
  if (GetParam()) {
    struct stat info {};
    ASSERT_EQ(stat((root_ + "file").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
  }
}

TEST_P(EnvContract, AFileLockHasOneHolderAtATime) {
  Env& env = *env_;
  const std::string path = root_ + "lock";
  std::string error;
  std::unique_ptr<FileLock> first = env.LockFile(path, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(env.IsRegularFile(path));
  if (!GetParam()) {
    // flock belongs to the open file, so a second holder in the same
    // process is only seen in memory; the executable's test sees two processes.
    EXPECT_FALSE(env.LockFile(path, &error));
    EXPECT_FALSE(error.empty());
  }
  first.reset();
  EXPECT_TRUE(env.LockFile(path));
}

INSTANTIATE_TEST_SUITE_P(PosixAndMemory, EnvContract, testing::Bool(),
                         [](const auto& info) { return info.param ? "Posix" : "Memory"; });

TEST(MemoryEnvTest, VariablesAreItsOwn) {
  MemoryEnv env;
  EXPECT_EQ(env.GetEnv("HOME"), std::nullopt);
  env.SetVar("HOME", "/home/x");
  EXPECT_EQ(env.GetEnv("HOME"), "/home/x");
  env.SetVar("HOME", std::nullopt);
  EXPECT_EQ(env.GetEnv("HOME"), std::nullopt);
}

}  // namespace
}  // namespace engine
