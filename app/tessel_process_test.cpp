// The real `tessel` binary, run as a user would: on folders it must not
// empty, without its content, with scripts that hang, quit early or share a
// data folder with another host, and killed in the middle of its first-run
// unpack.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "testing/child_process.h"
#include "testing/package_fixture.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file below `root` by relative path, with its bytes.
using FileTree = std::map<std::string, std::string>;
FileTree Tree(const fs::path& root) {
  FileTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      tree[entry.path().lexically_relative(root).string()] = Read(entry.path());
  return tree;
}

// The paths of a tree, for messages.
std::string Paths(const FileTree& tree) {
  std::string paths;
  for (const auto& [path, bytes] : tree) paths += path + " ";
  return paths;
}

// The modules start-up runs after Main; `game` is the body of the module
// "Game" (its OnInitOK and OnApplicationQuit).
std::map<std::string, std::string> Scripts(const std::string& main, const std::string& game) {
  return {{"lua/Main.lua", main},
          {"lua/Logic/VeGame.lua", "Game = {}\n" + game + "\nreturn Game"},
          {"lua/Logic/BlueTooth.lua", "BlueTooth = {}"},
          {"lua/Logic/VelmoraAccount.lua", "VelmoraAccount = {}"},
          {"lua/Logic/Network.lua",
           "Network = {}\nfunction Network.Start() end\nfunction Network.Unload() end"}};
}

const std::string kQuietMain = "function Main() end";
const std::string kLogQuit = "function Game.OnApplicationQuit() Tessel.Util.Log('quit notice') end";

class TesselProcess : public ::testing::Test {
 protected:
  // Packs `files` (source tree paths -> text) as the content folder.
  fs::path Content(const std::map<std::string, std::string>& files,
                   const std::string& name = "content") {
    const fs::path content = dir.path() / name;
    testkit::PackInto({files}, content);
    return content;
  }
  std::vector<std::string> Args(const fs::path& content, const fs::path& data,
                                std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"--content", content.string(),
                                     "--data",    data.string(),
                                     "--prefs",   (scratch.path() / "prefs.json").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  testkit::RunResult Run(const std::vector<std::string>& args, std::size_t memoryLimit = 0) {
    const fs::path outputs = scratch.path() / ("run" + std::to_string(runs++));
    fs::create_directories(outputs);
    return testkit::RunToEnd(TESSEL_EXE, args, outputs, std::chrono::seconds(30), memoryLimit);
  }
  std::unique_ptr<testkit::ChildProcess> Start(const std::vector<std::string>& args) {
    const fs::path outputs = scratch.path() / ("run" + std::to_string(runs++));
    fs::create_directories(outputs);
    return std::make_unique<testkit::ChildProcess>(TESSEL_EXE, args, outputs / "out.txt",
                                                   outputs / "err.txt");
  }

  testkit::TempDir dir;      // content and data folders
  testkit::TempDir scratch;  // the runs' output and preferences
  int runs = 0;
};

TEST_F(TesselProcess, HelpAndVersionPrintOnStandardOutputAndSucceed) {
  const testkit::RunResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, ::testing::StartsWith("usage: tessel"));
  EXPECT_EQ(help.err, "");
  const testkit::RunResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tessel 1.0.7\n");
  const testkit::RunResult forgotten = Run({"--frames", "--content", dir.path().string()});
  EXPECT_EQ(forgotten.status, 2);
  EXPECT_THAT(forgotten.err, HasSubstr("missing value after --frames"));
}

TEST_F(TesselProcess, AFolderThatIsNotTheHostsIsRefusedAndKeptAsItIs) {
  const fs::path content = Content(Scripts(kQuietMain, ""));
  const fs::path documents = dir.path() / "documents";
  Write(documents / "notes.txt", "my notes");
  struct Row {
    const char* what;
    fs::path data;
  };
  const Row rows[] = {
      {"a folder of the user's", documents},
      {"the parent of the content", dir.path()},
      {"the content itself", content},
  };
  for (const Row& row : rows) {
    const auto before = Tree(row.data);
    const testkit::RunResult run = Run(Args(content, row.data, {"--frames", "5"}));
    EXPECT_EQ(run.status, 1) << row.what << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr(row.data.string())) << row.what;
    EXPECT_THAT(run.err, HasSubstr("--data")) << row.what;
    const FileTree after = Tree(row.data);
    EXPECT_TRUE(after == before) << row.what << ": " << Paths(before) << "became " << Paths(after);
  }
}

TEST_F(TesselProcess, AnEmptyNewOrEarlierDataFolderIsTheHostsToUse) {
  const fs::path content = Content(Scripts(kQuietMain, ""));
  fs::create_directories(dir.path() / "empty");
  // An earlier host's data folder: its version and file list, no marker.
  const fs::path earlier = dir.path() / "earlier";
  Write(earlier / "version.txt", "0.9");
  Write(earlier / "files.txt", "old.quarn|x|1\n");
  Write(earlier / "old.quarn", "old");
  for (const char* name : {"empty", "new/below", "earlier"}) {
    const testkit::RunResult run = Run(Args(content, dir.path() / name, {"--frames", "40"}));
    EXPECT_EQ(run.status, 0) << name << "\n" << run.err;
    EXPECT_TRUE(fs::exists(dir.path() / name / "lua")) << name;
  }
  EXPECT_FALSE(fs::exists(earlier / "old.quarn"));
  // Now marked as the host's, it is emptied again on the next difference.
  Write(earlier / "version.txt", "0.8");
  EXPECT_EQ(Run(Args(content, earlier, {"--frames", "40"})).status, 0);
}

TEST_F(TesselProcess, AFatalStartUpFailureEndsTheRunWithStatusOne) {
  const fs::path good = Content(Scripts(kQuietMain, ""));
  auto noMain = Scripts(kQuietMain, "");
  noMain.erase("lua/Main.lua");
  const fs::path withoutMain = Content(noMain, "no-main");
  const fs::path broken = Content(Scripts(kQuietMain, ""), "broken");
  fs::remove(broken / "StreamingAssets");  // listed in files.txt, gone
  struct Row {
    const char* what;
    fs::path content;
  };
  const Row rows[] = {
      {"missing content", dir.path() / "nowhere"},
      {"no Main.lua", withoutMain},
      {"a failed unpack", broken},
  };
  for (const Row& row : rows) {
    const testkit::RunResult run =
        Run(Args(row.content, dir.path() / ("data-" + std::to_string(runs))));
    EXPECT_EQ(run.status, 1) << row.what << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr("error: ")) << row.what;
  }
  EXPECT_EQ(Run(Args(good, dir.path() / "data-good", {"--frames", "40"})).status, 0);
}

TEST_F(TesselProcess, ABusyScriptStopsOnSigtermAndAStuckQuitOnTheSecond) {
  const std::string busy =
      "function Game.OnInitOK() Tessel.Util.Log('busy now') while true do end end\n";
  const fs::path content = Content(Scripts(kQuietMain, busy + kLogQuit));
  {
    auto host = Start(Args(content, dir.path() / "data"));
    ASSERT_TRUE(host->WaitForError("busy now")) << host->Err();
    host->Signal(SIGTERM);
    EXPECT_EQ(host->Wait(), 0) << host->Err();
    EXPECT_THAT(host->Err(), HasSubstr("interrupted"));
    EXPECT_THAT(host->Err(), HasSubstr("quit notice"));
  }
  const std::string stuckQuit =
      "function Game.OnApplicationQuit() Tessel.Util.Log('stuck quit') while true do end end";
  const fs::path stuck = Content(Scripts(kQuietMain, busy + stuckQuit), "stuck");
  auto host = Start(Args(stuck, dir.path() / "data-stuck"));
  ASSERT_TRUE(host->WaitForError("busy now")) << host->Err();
  host->Signal(SIGTERM);
  ASSERT_TRUE(host->WaitForError("stuck quit")) << host->Err();
  host->Signal(SIGTERM);
  EXPECT_EQ(host->Wait(), 143) << host->Err();
}

TEST_F(TesselProcess, AQuitBeforeTheSecondFrameStillTellsTheScripts) {
  const fs::path quitInMain =
      Content(Scripts("function Main() Tessel.Runner.Quit() end", kLogQuit), "in-main");
  const fs::path quitInInit =
      Content(Scripts(kQuietMain, "function Game.OnInitOK() Tessel.Runner.Quit() end\n" + kLogQuit),
              "in-init");
  const fs::path plain = Content(Scripts(kQuietMain, kLogQuit), "plain");
  // One frame is too short for a first-run unpack: the folder is made ready.
  ASSERT_EQ(Run(Args(plain, dir.path() / "data-plain", {"--frames", "40"})).status, 0);
  struct Row {
    const char* what;
    std::vector<std::string> args;
  };
  const Row rows[] = {
      {"quit in Main", Args(quitInMain, dir.path() / "data-main")},
      {"quit in Game.OnInitOK", Args(quitInInit, dir.path() / "data-init")},
      {"--frames 1", Args(plain, dir.path() / "data-plain", {"--frames", "1"})},
  };
  for (const Row& row : rows) {
    const testkit::RunResult run = Run(row.args);
    EXPECT_EQ(run.status, 0) << row.what << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr("quit notice")) << row.what << "\n" << run.err;
  }
}

TEST_F(TesselProcess, ASecondHostOnTheSameDataFolderIsRefused) {
  const fs::path content = Content(Scripts(kQuietMain, kLogQuit));
  const fs::path data = dir.path() / "data";
  auto first = Start(Args(content, data));
  ASSERT_TRUE(first->WaitForError("Initialize OK!!!")) << first->Err();
  const testkit::RunResult second = Run(Args(content, data, {"--frames", "5"}));
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_THAT(second.err, HasSubstr(data.string()));
  EXPECT_THAT(second.err, Not(HasSubstr("Initialize OK!!!")));
  first->Signal(SIGTERM);
  EXPECT_EQ(first->Wait(), 0) << first->Err();
}

TEST_F(TesselProcess, AScriptOutOfMemoryIsReportedAndEndsTheStartUp) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the cap allows";
#endif
  const std::string greedy =
      "function Main() local t = {} while true do local a = {} for i = 1, 1000 do a[i] = i end "
      "t[#t + 1] = a end end";
  const fs::path content = Content(Scripts(greedy, ""));
  const testkit::RunResult run = Run(Args(content, dir.path() / "data"), std::size_t{512} << 20);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("not enough memory in Main.lua")) << run.err;
}

// Kills the first-run unpack at seeded moments; every restart repairs the
// data folder to the bytes of an uninterrupted run.
TEST_F(TesselProcess, AnUnpackKilledAtAnyMomentIsRepairedByTheNextStart) {
  auto files = Scripts(kQuietMain, "function Game.OnInitOK() Tessel.Runner.Quit() end");
  for (int i = 0; i < 16; ++i)
    files["packages/p" + std::to_string(i) + "/a.txt"] = std::string(1000 + i, 'a' + i % 26);
  const fs::path content = Content(files);
  const fs::path reference = dir.path() / "reference";
  ASSERT_EQ(Run(Args(content, reference)).status, 0);
  const FileTree expected = Tree(reference);

  std::mt19937 random(20260101);
  for (int round = 0; round < 6; ++round) {
    const fs::path data = dir.path() / ("data" + std::to_string(round));
    const auto delay = std::chrono::milliseconds(random() % 800);
    {
      auto host = Start(Args(content, data));
      std::this_thread::sleep_for(delay);
      host->Signal(SIGKILL);
      host->Wait();
    }
    const testkit::RunResult repair = Run(Args(content, data));
    ASSERT_EQ(repair.status, 0) << "killed after " << delay.count() << " ms\n" << repair.err;
    const FileTree repaired = Tree(data);
    EXPECT_TRUE(repaired == expected)
        << "killed after " << delay.count() << " ms: " << Paths(repaired);
  }
}

}  // namespace
