#include "app/tessel_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/world.h"
#include "host/util.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace app {
namespace {

std::optional<std::string> NoEnv(const char* name) {
  if (std::string_view(name) == "HOME") return "/home/u";
  return std::nullopt;
}

std::variant<Options, std::string> Parse(std::vector<std::string_view> args) {
  return ParseOptions(args, NoEnv);
}

TEST(TesselOptions, ReadsFlagsAndDefaults) {
  const auto defaults = Parse({});
  ASSERT_TRUE(std::holds_alternative<Options>(defaults)) << std::get<std::string>(defaults);
  const Options& d = std::get<Options>(defaults);
  EXPECT_FALSE(d.frames);
  EXPECT_EQ(d.data_dir, "/home/u/.local/share/tessel/");
  EXPECT_EQ(d.prefs_file, "/home/u/.config/tessel/preferences.json");
  EXPECT_EQ(d.content_dir, host::ExecutableDir() + "/StreamingAssets/");

  const auto given =
      Parse({"--frames", "3", "--data=/d/x", "--content", "/c/../s", "--prefs", "/p/f.json"});
  ASSERT_TRUE(std::holds_alternative<Options>(given)) << std::get<std::string>(given);
  const Options& g = std::get<Options>(given);
  EXPECT_EQ(g.frames, 3);
  EXPECT_EQ(g.data_dir, "/d/x/");
  EXPECT_EQ(g.content_dir, "/s/");
  EXPECT_EQ(g.prefs_file, "/p/f.json");
}

TEST(TesselOptions, RejectsBadCommandLines) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frames"},          {"--frames", "-1"},        {"--frames", "3x"},
      {"--bogus"},           {"extra"},                 {"--data="},
      {"--data", "/d", "--prefs", "/d/prefs.json"},     {"--data", "/d", "--prefs", "/d"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<std::string>(Parse(args))) << args.front();
  }
  // A sibling that merely shares the prefix is outside.
  EXPECT_TRUE(std::holds_alternative<Options>(Parse({"--data", "/d", "--prefs", "/d-old/p.json"})));
}

TEST(TesselRun, BuildsTheFirstSceneAndRunsFrames) {
  testkit::TempDir dir;
  Options options;
  options.frames = 3;
  options.data_dir = TESSEL_SAMPLE_DATA;
  options.content_dir = dir.Slashed() + "content/";
  options.prefs_file = dir.Slashed() + "prefs.json";
  engine::World world;
  bool checked = false;
  const int status = app::Run(options, world, [&](engine::World& w) {
    checked = true;
    EXPECT_EQ(w.frameCount(), 3);
    EXPECT_EQ(host::Util::DataPath(), options.data_dir);
    for (const char* name : {"Main", "GameManager", "GlobalGenerator"}) {
      EXPECT_NE(w.Find(name), nullptr) << name;
    }
    engine::SceneObject* canvas = w.FindWithTag("UICanvas");
    engine::SceneObject* layers = w.FindWithTag("UILayerRoot");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(layers, nullptr);
    engine::SceneObject* panel = host::Util::Child(layers, "StartPanel");
    ASSERT_NE(panel, nullptr);
    for (const char* widget : {"CountText", "FileNameText", "SpeedText", "Slider"}) {
      EXPECT_NE(host::Util::Child(panel, widget), nullptr) << widget;
    }
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(world.Find("GameManager"), nullptr);  // everything destroyed on the way out
}

TEST(TesselRun, StopsWithoutScriptPackages) {
  testkit::TempDir dir;
  Options options;
  options.frames = 3;
  options.data_dir = dir.Slashed() + "data/";
  options.content_dir = dir.Slashed() + "content/";
  options.prefs_file = dir.Slashed() + "prefs.json";
  engine::World world;
  testkit::LogCapture capture(world.log());
  int frames = -1;
  EXPECT_EQ(app::Run(options, world, [&](engine::World& w) { frames = static_cast<int>(w.frameCount()); }), 1);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Scripts failed to start: cannot open Main.lua"});
}

}  // namespace
}  // namespace app
