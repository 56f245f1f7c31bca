#include "app/terminal_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/ui/button.h"
#include "engine/world.h"
#include "host/util/runner.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"

namespace app {
namespace {

using ::testing::ElementsAre;
using Clock = std::chrono::steady_clock;

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void Write(std::string_view text) const {
    EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseRead() {
    if (fds[0] >= 0) ::close(std::exchange(fds[0], -1));
  }
  void CloseWrite() {
    if (fds[1] >= 0) ::close(std::exchange(fds[1], -1));
  }
  int fds[2] = {-1, -1};
};

// Takes lines until `count` have come or the input has ended.
std::vector<std::string> TakeLines(LineReader& reader, std::size_t count) {
  std::vector<std::string> lines;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (lines.size() < count && Clock::now() < deadline) {
    for (std::string& line : reader.Take()) lines.push_back(std::move(line));
    if (reader.ended() && lines.size() < count) {
      for (std::string& line : reader.Take()) lines.push_back(std::move(line));
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return lines;
}

TEST(TerminalReader, HandsOverWholeLinesAsTheyArrive) {
  Pipe pipe;
  LineReader reader(pipe.fds[0]);
  pipe.Write("click Menu");
  pipe.Write("Panel/PlayButton\r\nquit\n");
  EXPECT_THAT(TakeLines(reader, 2), ElementsAre("click MenuPanel/PlayButton", "quit"));
  pipe.Write("last line without an end");
  pipe.CloseWrite();
  EXPECT_THAT(TakeLines(reader, 1), ElementsAre("last line without an end"));
  EXPECT_TRUE(reader.ended());
}

TEST(TerminalReader, InputNeverWrittenOrClosedNeverHoldsUpTheEnd) {
  Pipe silent;  // open, never written, as under CI
  const auto start = Clock::now();
  { LineReader reader(silent.fds[0]); }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));

  Pipe closed;
  closed.CloseWrite();
  LineReader atEnd(closed.fds[0]);
  EXPECT_TRUE(TakeLines(atEnd, 1).empty());
  EXPECT_TRUE(atEnd.ended());

  LineReader noDescriptor(-1);
  TakeLines(noDescriptor, 1);
  EXPECT_TRUE(noDescriptor.ended());
}

TEST(TerminalCommandsTest, ClicksByPathQuitsAndWarnsAboutTheRest) {
  testkit::HostRuntime host({.memoryFiles = true});
  engine::World& world = host.world;
  testkit::LogCapture capture(world.log());
  engine::SceneObject& menu = world.CreateObject("MenuPanel");
  engine::SceneObject& play = world.CreateObject("PlayButton", &menu);
  int clicks = 0;
  play.AddComponent<engine::ui::Button>()->onClick().AddListener([&] { ++clicks; });
  Pipe pipe;
  auto& commands = *world.CreateObject("TerminalInput").AddComponent<TerminalCommands>(pipe.fds[0]);
  pipe.Write("click MenuPanel/PlayButton\n");
  ASSERT_TRUE([&] {
    for (int frame = 0; frame < 2000 && clicks == 0; ++frame) {
      world.RunFrame(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return clicks == 1;
  }());
  commands.Execute("  click MenuPanel  ");  // no button there
  commands.Execute("click Nowhere/PlayButton");
  commands.Execute("dance");
  commands.Execute("");
  EXPECT_EQ(capture.Warnings().size(), 3u);
  commands.Execute("quit");
  EXPECT_EQ(host::Runner::RequestedExit(), 0);
}

}  // namespace
}  // namespace app
