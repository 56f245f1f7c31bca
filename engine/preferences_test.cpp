#include "engine/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>

#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  Log log;
  testkit::LogCapture capture{log};
  testkit::TempDir dir;
  // The tests do not start with a "config" folder, so the first save has to create it.
  std::filesystem::path file = dir.path() / "config" / "preferences.json";
};

TEST_F(PreferencesTest, SavedValuesComeBackInANewStore) {
  {
    Preferences store(log);
    store.Open(file);
    store.SetInt("Tessel_BackSound", 1);
    store.SetFloat("volume", 0.1f);
    // Quotes and a letter outside ASCII, to cover JSON escaping and UTF-8 in one value.
    store.SetString("name", "Ana \"quoted\" ü");
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
  }
  Preferences store(log);
  store.Open(file);
  EXPECT_EQ(store.GetInt("Tessel_BackSound"), 1);
  // Exact equality is right here: the float is written with enough digits to give the same float
  // when read back.
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetString("name"), "Ana \"quoted\" ü");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetInt("name", 7), 7);  // a text is not an int
  EXPECT_THAT(capture.lines(), ::testing::IsEmpty());
}

TEST_F(PreferencesTest, ACorruptFileGivesOneWarningAndAnEmptyStore) {
  // The second text is valid JSON but no object. The fourth has a good "a" beside an unsupported
  // "b", and "a" must go too. The last is an existing empty file, which is corrupt, unlike a
  // missing one.
  for (const char* text : {"not json", "[1, 2]", "{\"a\": [1]}", "{\"a\": 1, \"b\": true}", ""}) {
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(file) << text;
    capture.Clear();
    Preferences store(log);
    store.Open(file);
    EXPECT_FALSE(store.HasKey("a")) << text;
    EXPECT_THAT(capture.Warnings(), ::testing::SizeIs(1)) << text;
    // Together with the check above: the one warning is the only line of any level.
    EXPECT_THAT(capture.lines(), ::testing::SizeIs(1)) << text;
  }
}

// JSON has no NaN, no infinities and no text that is not UTF-8: storing one
// must not spoil the file for every other key.
TEST_F(PreferencesTest, AValueTheFileCannotHoldIsRefusedAndTheRestSurvives) {
  struct Case {
    const char* what;
    std::function<void(Preferences&)> store;
  };
  const Case cases[] = {
      {"NaN", [](Preferences& p) { p.SetFloat("bad", std::numeric_limits<float>::quiet_NaN()); }},
      {"infinity",
       [](Preferences& p) { p.SetFloat("bad", -std::numeric_limits<float>::infinity()); }},
      {"text not UTF-8", [](Preferences& p) { p.SetString("bad", "\xff\xfe"); }},
      {"key not UTF-8", [](Preferences& p) { p.SetInt("bad\xc3", 1); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(file);
    capture.Clear();
    {
      Preferences store(log);
      store.Open(file);
      store.SetInt("keep", 1);
      c.store(store);
      EXPECT_FALSE(store.HasKey("bad")) << c.what;
      store.SetInt("later", 2);
    }
    EXPECT_THAT(capture.Errors(), ::testing::SizeIs(1)) << c.what;
    Preferences reopened(log);
    reopened.Open(file);
    EXPECT_EQ(reopened.GetInt("keep"), 1) << c.what;
    EXPECT_EQ(reopened.GetInt("later"), 2) << c.what;
    EXPECT_THAT(capture.Warnings(), ::testing::IsEmpty()) << c.what;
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
