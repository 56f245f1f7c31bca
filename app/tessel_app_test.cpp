#include "app/tessel_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/terminal_panel.h"
#include "engine/world.h"
#include "host/util/util.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "tools/pack.h"

namespace app {
namespace {

std::variant<Options, std::string> Parse(std::vector<std::string_view> args) {
  engine::MemoryEnv env;  // only HOME
  env.SetVar("HOME", "/home/u");
  return ParseOptions(args, env);
}

TEST(TesselOptions, ReadsFlagsAndDefaults) {
  const auto defaults = Parse({});
  ASSERT_TRUE(std::holds_alternative<Options>(defaults)) << std::get<std::string>(defaults);
  const Options& d = std::get<Options>(defaults);
  EXPECT_FALSE(d.frames);
  EXPECT_EQ(d.dataDir, "/home/u/.local/share/tessel/");
  EXPECT_EQ(d.prefsFile, "/home/u/.config/tessel/preferences.json");
  EXPECT_EQ(d.contentDir, host::ExecutableDir() + "/StreamingAssets/");
  EXPECT_EQ(d.resourcesFile, host::ExecutableDir() + "/resources.quarn");

  const auto given = Parse({"--frames", "3", "--data=/d/x", "--content", "/c/../s", "--prefs",
                            "/p/f.json", "--resources", "/r/./res.quarn"});
  ASSERT_TRUE(std::holds_alternative<Options>(given)) << std::get<std::string>(given);
  const Options& g = std::get<Options>(given);
  EXPECT_EQ(g.frames, 3);
  EXPECT_EQ(g.dataDir, "/d/x/");
  EXPECT_EQ(g.contentDir, "/s/");
  EXPECT_EQ(g.prefsFile, "/p/f.json");
  EXPECT_EQ(g.resourcesFile, "/r/res.quarn");
}

TEST(TesselOptions, HelpAndVersionNeedNothingElse) {
  // No home directory is looked up for them.
  const auto noHome = [](std::vector<std::string_view> args) {
    engine::MemoryEnv empty;
    return ParseOptions(args, empty);
  };
  const auto help = noHome({"--frames", "3", "--help"});
  ASSERT_TRUE(std::holds_alternative<Options>(help));
  EXPECT_EQ(std::get<Options>(help).request, Options::Request::kUsage);
  const auto version = noHome({"--version"});
  ASSERT_TRUE(std::holds_alternative<Options>(version));
  EXPECT_EQ(std::get<Options>(version).request, Options::Request::kVersion);
  EXPECT_EQ(VersionLine(), "tessel 1.0.7");
}

TEST(TesselOptions, RejectsBadCommandLines) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "3x"},
      {"--bogus"},
      {"extra"},
      {"--data="},
      {"--data", "/d", "--prefs", "/d/prefs.json"},
      {"--data", "/d", "--prefs", "/d"},
      {"--frames", "--content", "/c"},
      {"--data", "--frames", "3"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<std::string>(Parse(args))) << args.front();
  }
  // A sibling that merely shares the prefix is outside.
  EXPECT_TRUE(std::holds_alternative<Options>(Parse({"--data", "/d", "--prefs", "/d-old/p.json"})));
}

// A fresh data directory and the packed sample as the content.
Options SampleOptions(const testkit::TempDir& dir, std::int64_t frames) {
  Options options;
  options.frames = frames;
  options.dataDir = dir.Slashed() + "data/";
  options.contentDir = TESSEL_SAMPLE_DATA;
  options.prefsFile = dir.Slashed() + "prefs.json";
  return options;
}

// The runs use the disk: app::Run makes the program's own runtime, on the
// real files, as the executable does.
TEST(TesselRun, StartsFromTheFirstSceneAndUnpacksTheContent) {
  testkit::TempDir dir;
  const Options options = SampleOptions(dir, 20);
  engine::World world;
  testkit::LogCapture capture(world.log());
  bool checked = false;
  const int status = app::Run(options, world, [&](engine::World& w) {
    checked = true;
    EXPECT_EQ(w.frameCount(), 20);
    EXPECT_EQ(host::Util::DataPath(), options.dataDir);
    engine::SceneObject* panel = host::Util::Child(w.FindWithTag("UILayerRoot"), "StartPanel");
    ASSERT_NE(panel, nullptr);
    for (const char* widget : {"CountText", "FileNameText", "SpeedText", "Slider"}) {
      EXPECT_NE(host::Util::Child(panel, widget), nullptr) << widget;
    }
    EXPECT_NE(w.Find("GlobalGenerator")->GetComponent<TerminalPanel>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(options.dataDir + "version.txt"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(capture.Contains("Main: sample app started"));
  EXPECT_TRUE(capture.Contains("~GameManager was destroyed"));
  EXPECT_EQ(world.Find("GameManager"), nullptr);  // everything destroyed on the way out
}

// A first run that cannot unpack does not idle on as if healthy.
TEST(TesselRun, MissingContentEndsTheRunWithStatusOne) {
  testkit::TempDir dir;
  Options options = SampleOptions(dir, 30);
  options.contentDir = dir.Slashed() + "content/";
  engine::World world;
  testkit::LogCapture capture(world.log());
  int frames = -1;
  EXPECT_EQ(app::Run(options, world,
                     [&](engine::World& w) { frames = static_cast<int>(w.frameCount()); }),
            1);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(capture.Contains(options.contentDir));
  EXPECT_EQ(capture.Errors().size(), 1u);
  EXPECT_FALSE(capture.Contains("Initialize OK!!!"));
}

TEST(TesselRun, AScriptsQuitEndsTheRunAfterItsFrameWithItsCode) {
  testkit::TempDir dir;
  const std::map<std::string, std::string> scripts = {
      {"Main.lua",
       R"(function Main() Tessel.Looper.Add("Frame", function() Tessel.Util.Log("tick") end) end)"},
      {"Logic/VeGame.lua", R"(
Game = {}
function Game.OnInitOK() Tessel.Util.Log("quit asked") Tessel.Runner.Quit(3) end
function Game.OnApplicationQuit() Tessel.Util.Log("Game.OnApplicationQuit") end
)"},
      {"Logic/BlueTooth.lua", ""},
      {"Logic/VelmoraAccount.lua", ""},
      {"Logic/Network.lua",
       R"(Network = {} function Network.Unload() Tessel.Util.Log("Network.Unload") end)"},
  };
  for (const auto& [path, text] : scripts) {
    const std::filesystem::path file = dir.path() / "source/lua" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  tools::Pack({.source = dir.path() / "source", .output = dir.path() / "content"});
  Options options = SampleOptions(dir, 300);  // ten seconds, should the quit be lost
  options.contentDir = dir.Slashed() + "content/";
  engine::World world;
  testkit::LogCapture capture(world.log());
  EXPECT_EQ(app::Run(options, world), 3);

  const std::vector<std::string> lines = capture.Infos();
  const auto asked = std::find(lines.begin(), lines.end(), "quit asked");
  ASSERT_NE(asked, lines.end()) << (capture.Errors().empty() ? "" : capture.Errors().front());
  EXPECT_LE(std::count(asked, lines.end(), "tick"), 1)
      << "the frame loop ends with the current frame";
  // Then the quit sequence: the scripts are told, the network unloads, the
  // managers go.
  std::vector<std::string> sequence;
  for (auto line = asked; line != lines.end(); ++line) {
    if (*line != "tick") sequence.push_back(*line);
  }
  const std::vector<std::string> expected = {"quit asked", "OnApplicationQuit",
                                             "Game.OnApplicationQuit", "Network.Unload",
                                             "~GameManager was destroyed"};
  ASSERT_GE(sequence.size(), expected.size());
  EXPECT_EQ(std::vector(sequence.begin(),
                        sequence.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  EXPECT_EQ(world.Find("GameManager"), nullptr);
}

TEST(TerminalPanelTest, BarTable) {
  struct Row {
    float value;
    const char* bar;
  };
  // With width 4, 0.5 fills lround(0.5 * 4) = 2 places. Values beyond either end are clamped, and
  // NaN gives an empty bar.
  for (const Row& row : {Row{0.0f, "[....]"}, Row{0.5f, "[##..]"}, Row{1.0f, "[####]"},
                         Row{2.0f, "[####]"}, Row{-1.0f, "[....]"}, Row{NAN, "[....]"}}) {
    EXPECT_EQ(Bar(row.value, 4), row.bar) << row.value;
  }
}

}  // namespace
}  // namespace app
