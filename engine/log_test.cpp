/*
 * Checks that lines reach the sink in order with their level, that concurrent writers neither lose
 * nor mix lines, and that a capture puts back the sink it replaced.
 */
#include "engine/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testing/log_capture.h"

namespace engine {
namespace {

TEST(LogTest, LinesKeepTheirLevelAndOrder) {
  Log log;
  testkit::LogCapture capture(log);
  log.Info("one");
  log.Warning("two");
  log.Error("three");
  using Line = testkit::LogCapture::Line;
  EXPECT_THAT(capture.lines(), ::testing::ElementsAre(Line{LogLevel::kInformation, "one"},
                                                      Line{LogLevel::kWarning, "two"},
                                                      Line{LogLevel::kError, "three"}));
}

TEST(LogTest, EightThreadsLoseAndMixNoLine) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 2000;
  Log log;
  // A sink that writes a line in pieces: any interleaving would show.
  std::vector<std::string> lines;
  // `lines` has no lock of its own; the log's mutex, held during each sink call, guards it.
  log.SetSink([&](LogLevel, std::string_view text) {
    std::string line;
    for (char c : text) {
      line.push_back(c);
      // Giving up the processor in mid-line invites other threads to break in, which would show if
      // the lock did not hold them back.
      if (line.size() % 3 == 0) std::this_thread::yield();
    }
    lines.push_back(std::move(line));
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kLinesEach; ++i) {
        // The remainder runs through 0, 1 and 2, the three levels.
        log.Write(static_cast<LogLevel>(i % 3),
                  "thread " + std::to_string(t) + " line " + std::to_string(i));
      }
    });
  }
  // After the joins no writer is left, so `lines` can be read without the lock.
  for (auto& thread : threads) thread.join();

  std::set<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLinesEach; ++i) {
      expected.insert("thread " + std::to_string(t) + " line " + std::to_string(i));
    }
  }
  // The set comparison finds lost or garbled lines but would hide repeats; the count of 8 * 2000 =
  // 16000 catches those.
  EXPECT_EQ(lines.size(), expected.size());
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
}

TEST(LogTest, CaptureRestoresThePreviousSink) {
  Log log;
  std::vector<std::string> outer;
  log.SetSink([&](LogLevel, std::string_view text) { outer.emplace_back(text); });
  {
    // Leaving this scope destroys the capture, so only "after" reaches the outer sink.
    testkit::LogCapture capture(log);
    log.Info("captured");
  }
  log.Info("after");
  EXPECT_THAT(outer, ::testing::ElementsAre("after"));
}

}  // namespace
}  // namespace engine
