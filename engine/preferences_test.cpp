#include "engine/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  Log log;
  testkit::LogCapture capture{log};
  testkit::TempDir dir;
  std::filesystem::path file = dir.path() / "config" / "preferences.json";
};

TEST_F(PreferencesTest, SavedValuesComeBackInANewStore) {
  {
    Preferences store(log);
    store.Open(file);
    store.SetInt("Tessel_BackSound", 1);
    store.SetFloat("volume", 0.1f);
    store.SetString("name", "Ana \"quoted\" ü");
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
  }
  Preferences store(log);
  store.Open(file);
  EXPECT_EQ(store.GetInt("Tessel_BackSound"), 1);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetString("name"), "Ana \"quoted\" ü");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetInt("name", 7), 7);  // a text is not an int
  EXPECT_THAT(capture.lines(), ::testing::IsEmpty());
}

TEST_F(PreferencesTest, ACorruptFileGivesOneWarningAndAnEmptyStore) {
  for (const char* text : {"not json", "[1, 2]", "{\"a\": [1]}", "{\"a\": 1, \"b\": true}", ""}) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    capture.Clear();
    Preferences store(log);
    store.Open(file);
    EXPECT_FALSE(store.HasKey("a")) << text;
    EXPECT_THAT(capture.Warnings(), ::testing::SizeIs(1)) << text;
    EXPECT_THAT(capture.lines(), ::testing::SizeIs(1)) << text;
  }
}

TEST_F(PreferencesTest, AMissingFileIsAnEmptyStoreWithoutComplaint) {
  Preferences store(log);
  store.Open(file);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_THAT(capture.lines(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace engine
