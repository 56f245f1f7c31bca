// The main job: `tessel --content <packed sample>` on a fresh data directory
// and then again on the same one, as the README runs it (no --frames: the
// sample quits by itself), with standard input at its end; then driven
// from the terminal, through a pipe.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "testing/cube_simulator.h"
#include "testing/temp_dir.h"

namespace {

using ::testing::HasSubstr;

// A status of -1 means that no normal exit was seen, so a run that never reports one cannot pass
// for success.
struct RunResult {
  int status = -1;
  std::vector<std::string> out;  // stdout lines
  std::string err;
  double seconds = 0;
};

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Each search starts behind the previous match, so the parts must follow one another without
// overlapping; other text may stand between them.
bool InOrder(const std::string& text, std::initializer_list<std::string_view> parts) {
  std::size_t at = 0;
  for (std::string_view part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

// The command line of one run, its output going to out.txt and err.txt.
std::string Command(const testkit::TempDir& dir) {
  return std::string("'") + TESSEL_EXE + "' --content '" + TESSEL_SAMPLE_CONTENT + "' --data '" +
         dir.Slashed() + "data' --prefs '" + dir.Slashed() + "prefs.json' >'" + dir.Slashed() +
         "out.txt' 2>'" + dir.Slashed() + "err.txt'";
}

RunResult Finish(const testkit::TempDir& dir, int raw,
                 std::chrono::steady_clock::time_point start) {
  const std::string out = dir.Slashed() + "out.txt";
  const std::string err = dir.Slashed() + "err.txt";
  RunResult result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Lines(out);
  std::ostringstream text;
  text << std::ifstream(err).rdbuf();
  result.err = text.str();
  return result;
}

RunResult RunTessel(const testkit::TempDir& dir) {
  const auto start = std::chrono::steady_clock::now();
  return Finish(dir, std::system((Command(dir) + " </dev/null").c_str()), start);
}

// A run whose standard input is a pipe the test writes commands into.
class TerminalRun {
 public:
  explicit TerminalRun(const testkit::TempDir& dir) : dir_(dir) {
    // WaitFor must not see the last run's output.
    std::remove((dir.Slashed() + "out.txt").c_str());
    std::signal(SIGPIPE, SIG_IGN);  // a run that has ended already only fails the write
    start_ = std::chrono::steady_clock::now();
    pipe_ = popen(Command(dir).c_str(), "w");
  }
  ~TerminalRun() {
    if (pipe_) pclose(pipe_);
  }
  // Waits until stdout holds `text`.
  bool WaitFor(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      std::ostringstream out;
      out << std::ifstream(dir_.Slashed() + "out.txt").rdbuf();
      if (out.str().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), pipe_);
    std::fflush(pipe_);
  }
  RunResult Close() {
    const int raw = pclose(std::exchange(pipe_, nullptr));
    return Finish(dir_, raw, start_);
  }

 private:
  const testkit::TempDir& dir_;
  std::chrono::steady_clock::time_point start_;
  FILE* pipe_ = nullptr;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What every run of the sample shows: its music, the menu, the click of
// Play (by the script or the terminal), the click's sound and the panel's
// close, and the solution.
void ExpectMenuPlayedThrough(const RunResult& run, bool music) {
  const std::string out = Joined(run.out);
  EXPECT_EQ(out.find("sound: play bgm_main loop 2.00 s") != std::string::npos, music) << out;
  EXPECT_TRUE(InOrder(
      out, {"Menu ready", "Clicked: PlayButton", "sound: play click 0.10 s at (0.00, 0.00, 0.00)"}))
      << out;
  EXPECT_THAT(out, HasSubstr("Solution: "));
  EXPECT_THAT(run.err, HasSubstr("~MenuPanel was destroy!"));
  EXPECT_EQ(run.status, 0) << run.err;
}

// The text after `prefix` on the line that starts with it, or nullopt.
std::optional<std::string> After(const std::vector<std::string>& lines, std::string_view prefix) {
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return std::nullopt;
}

// The panel's line begins with the slider's bar while the slider is active, so a leading bracket
// marks a progress line.
bool IsProgress(const std::string& line) { return line.starts_with("["); }

// The device demo's scramble, from its one home in the sample's script.
std::string DemoScramble() {
  std::ifstream file(TESSEL_DEVICE_SCRIPT);
  const std::string marker = "BlueTooth.scramble = \"";
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with(marker)) {
      return line.substr(marker.size(), line.rfind('"') - marker.size());
    }
  }
  return {};
}

// The demo's three lines: the cube after the scramble, the answer to it,
// and the cube turned by the answer.
void ExpectDeviceDemo(const RunResult& run) {
  const std::string scramble = DemoScramble();
  ASSERT_FALSE(scramble.empty());
  const auto cube = After(run.out, "Cube: ");
  const auto answer = After(run.out, "Cube solution: ");
  const auto after = After(run.out, "Cube after solution: ");
  ASSERT_TRUE(cube && answer && after) << run.err;
  EXPECT_EQ(*cube, testkit::ApplyMoves(scramble));
  EXPECT_TRUE(testkit::Solves(*cube, *answer)) << *answer;
  EXPECT_EQ(*after, testkit::kSolvedFacelets);
}

TEST(MainJob, FirstRunUnpacksSolvesAndQuitsThenASecondRunStartsReady) {
  testkit::TempDir dir;
  const RunResult first = RunTessel(dir);
  std::cout << "first run: " << first.seconds << " s\n";
  ASSERT_EQ(first.status, 0) << first.err;

  std::vector<std::string> progress;
  for (const std::string& line : first.out) {
    if (IsProgress(line)) progress.push_back(line);
  }
  ASSERT_FALSE(progress.empty());
  // The last progress line: all files done, the bar full.
  const std::string& last = progress.back();
  EXPECT_THAT(last, HasSubstr("[" + std::string(20, '#') + "]"));
  ExpectMenuPlayedThrough(first, true);
  const auto count =
      last.substr(last.find(']') + 2, last.find(' ', last.find(']') + 2) - last.find(']') - 2);
  const auto slash = count.find('/');
  ASSERT_NE(slash, std::string::npos) << last;
  EXPECT_EQ(count.substr(0, slash), count.substr(slash + 1));

  const auto scrambled = After(first.out, "Scrambled: ");
  const auto solution = After(first.out, "Solution: ");
  ASSERT_TRUE(scrambled && solution) << first.err;
  EXPECT_FALSE(solution->empty());
  EXPECT_TRUE(testkit::Solves(*scrambled, *solution)) << *solution;
  ExpectDeviceDemo(first);
  EXPECT_TRUE(
      InOrder(first.err, {"Initialize OK!!!", "OnApplicationQuit", "~GameManager was destroyed"}))
      << first.err;

  const RunResult second = RunTessel(dir);
  std::cout << "second run: " << second.seconds << " s\n";
  ASSERT_EQ(second.status, 0) << second.err;
  for (const std::string& line : second.out) EXPECT_FALSE(IsProgress(line)) << line;
  EXPECT_EQ(After(second.out, "Scrambled: "), scrambled);
  EXPECT_EQ(After(second.out, "Solution: "), solution);
  ExpectDeviceDemo(second);
  EXPECT_THAT(second.err, ::testing::Not(HasSubstr("正在解包")));
  ExpectMenuPlayedThrough(second, true);
}

TEST(MainJob, TheTerminalClicksTheMenuAndTheMusicSettingOutlivesTheRun) {
  testkit::TempDir dir;
  {
    TerminalRun run(dir);
    ASSERT_TRUE(run.WaitFor("Menu ready"));
    run.Send("click MenuPanel/MusicButton");
    ASSERT_TRUE(run.WaitFor("Music: off"));
    run.Send("bogus command");
    const RunResult result = run.Close();  // the script clicks Play itself
    std::cout << "terminal run: " << result.seconds << " s\n";
    ExpectMenuPlayedThrough(result, true);
    ExpectDeviceDemo(result);
    EXPECT_TRUE(InOrder(Joined(result.out), {"sound: stop bgm_main", "Music: off"}));
    EXPECT_THAT(result.err, HasSubstr("warning: terminal: unknown command 'bogus command'"));
    std::ifstream prefs(dir.Slashed() + "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(prefs).value("Tessel_BackSound", -1), 0);
  }
  TerminalRun run(dir);
  ASSERT_TRUE(run.WaitFor("Menu ready"));
  run.Send("click MenuPanel/PlayButton");
  const RunResult result = run.Close();
  std::cout << "early run: " << result.seconds << " s\n";
  ExpectMenuPlayedThrough(result, false);
  ExpectDeviceDemo(result);
  EXPECT_THAT(Joined(result.out), ::testing::Not(HasSubstr("Menu: no click")));
}

}  // namespace
