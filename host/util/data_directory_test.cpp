#include "host/util/data_directory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/env.h"

namespace host {
namespace {

TEST(DataDirectoryTest, OnlyAFolderTheHostCanTellIsItsOwnIsUsed) {
  struct Row {
    const char* what;
    std::function<void(engine::MemoryEnv&)> arrange;  // around /d/data/
    std::string content = "/d/content/";
    bool refused;
  };
  const Row rows[] = {
      {"missing", [](engine::MemoryEnv&) {}, "/d/content/", false},
      {"empty", [](engine::MemoryEnv& e) { e.CreateDirectories("/d/data"); }, "/d/content/", false},
      {"marked",
       [](engine::MemoryEnv& e) {
         e.CreateDirectories("/d/data");
         e.WriteFile("/d/data/.tessel-data", "");
         e.WriteFile("/d/data/x.quarn", "x");
       },
       "/d/content/", false},
      {"an earlier host's",
       [](engine::MemoryEnv& e) {
         e.CreateDirectories("/d/data");
         e.WriteFile("/d/data/version.txt", "1.0.6");
         e.WriteFile("/d/data/files.txt", "");
       },
       "/d/content/", false},
      {"a user's",
       [](engine::MemoryEnv& e) {
         e.CreateDirectories("/d/data");
         e.WriteFile("/d/data/notes.txt", "mine");
       },
       "/d/content/", true},
      {"only a version",
       [](engine::MemoryEnv& e) {
         e.CreateDirectories("/d/data");
         e.WriteFile("/d/data/version.txt", "1.0.7");
       },
       "/d/content/", true},
      {"a file",
       [](engine::MemoryEnv& e) {
         e.CreateDirectories("/d");
         e.WriteFile("/d/data", "mine");
       },
       "/d/content/", true},
      {"the content", [](engine::MemoryEnv&) {}, "/d/data/", true},
      {"inside the content", [](engine::MemoryEnv&) {}, "/d/", true},
      {"holding the content", [](engine::MemoryEnv&) {}, "/d/data/app/", true},
  };
  for (const Row& row : rows) {
    engine::MemoryEnv files;
    row.arrange(files);
    const std::string refusal = DataDirectoryRefusal(files, "/d/data/", row.content);
    EXPECT_EQ(!refusal.empty(), row.refused) << row.what << ": " << refusal;
    if (row.refused) {
      EXPECT_NE(refusal.find("--data"), std::string::npos) << row.what;
    }
  }
}

TEST(DataDirectoryTest, AClaimMarksAndLocksTheFolderForOneHolder) {
  engine::MemoryEnv files;
  auto first = DataDirectoryClaim::Claim(files, "/d/data/", "/d/content/");
  ASSERT_TRUE(std::holds_alternative<DataDirectoryClaim>(first)) << std::get<std::string>(first);
  EXPECT_TRUE(files.IsRegularFile("/d/data/.tessel-data"));
  auto second = DataDirectoryClaim::Claim(files, "/d/data/", "/d/content/");
  ASSERT_TRUE(std::holds_alternative<std::string>(second));
  EXPECT_NE(std::get<std::string>(second).find("in use"), std::string::npos);
  first = std::string("released");
  EXPECT_TRUE(std::holds_alternative<DataDirectoryClaim>(
      DataDirectoryClaim::Claim(files, "/d/data/", "/d/content/")));
}

}  // namespace
}  // namespace host
