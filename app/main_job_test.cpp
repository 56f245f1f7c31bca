// The main job: `tessel --content <packed sample>` on a fresh data directory
// and then again on the same one, as the README runs it (no --frames: the
// sample quits by itself).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "testing/cube_simulator.h"
#include "testing/temp_dir.h"

namespace {

using ::testing::HasSubstr;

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

RunResult RunTessel(const testkit::TempDir& dir) {
  const std::string out = dir.Slashed() + "out.txt";
  const std::string err = dir.Slashed() + "err.txt";
  const std::string command = std::string("'") + TESSEL_EXE + "' --content '" +
                              TESSEL_SAMPLE_CONTENT + "' --data '" + dir.Slashed() +
                              "data' --prefs '" + dir.Slashed() + "prefs.json' >'" + out + "' 2>'" +
                              err + "'";
  const auto start = std::chrono::steady_clock::now();
  const int raw = std::system(command.c_str());
  RunResult result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Lines(out);
  std::ostringstream text;
  text << std::ifstream(err).rdbuf();
  result.err = text.str();
  return result;
}

// The text after `prefix` on the line that starts with it, or nullopt.
std::optional<std::string> After(const std::vector<std::string>& lines, std::string_view prefix) {
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return std::nullopt;
}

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

bool InOrder(const std::string& text, std::initializer_list<std::string_view> parts) {
  std::size_t at = 0;
  for (std::string_view part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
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
}

}  // namespace
