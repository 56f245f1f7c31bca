#include "engine/message_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera.h"
#include "engine/world.h"
#include "testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records "method(text)"; "Throw" throws, "Quiet" takes no argument, and
// "Echo" posts "Again" back through the bridge.
class Recorder : public Component, public MessageReceiver {
 public:
  explicit Recorder(std::vector<std::string>& seen) : seen_(seen) {}
  bool ReceiveMessage(std::string_view method, std::string_view text) override {
    if (method == "Throw") throw std::runtime_error("receiver broke");
    if (method == "Quiet") {
      seen_.push_back("Quiet()");
      return true;
    }
    if (method == "Echo") world().messages().Post("Sdk", "Again", std::string(text));
    if (method != "Note" && method != "Echo" && method != "Again") return false;
    seen_.push_back(std::string(method) + "(" + std::string(text) + ")");
    return true;
  }

 private:
  std::vector<std::string>& seen_;
};

class MessageBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { world.CreateObject("Sdk").AddComponent<Recorder>(seen); }
  void Frame() { world.RunFrame(1.0 / 30); }

  std::vector<std::string> seen;
  World world;
  testkit::LogCapture log{world.log()};
  MessageBridge& bridge = world.messages();
};

TEST_F(MessageBridgeTest, DeliversInOrderOnTheNextFrame) {
  bridge.Post("Sdk", "Note", "1");
  bridge.Post("Sdk", "Quiet", "ignored");
  bridge.Post("Sdk", "Note", "");
  EXPECT_THAT(seen, IsEmpty());
  Frame();
  EXPECT_THAT(seen, ElementsAre("Note(1)", "Quiet()", "Note()"));
  EXPECT_EQ(bridge.PendingCount(), 0u);
}

TEST_F(MessageBridgeTest, APostDuringDeliveryWaitsAFrame) {
  bridge.Post("Sdk", "Echo", "x");
  Frame();
  EXPECT_THAT(seen, ElementsAre("Echo(x)"));
  Frame();
  EXPECT_THAT(seen, ElementsAre("Echo(x)", "Again(x)"));
}

TEST_F(MessageBridgeTest, DelayedMessagesSkipFrames) {
  bridge.Post("Sdk", "Note", "late", 2);
  bridge.Post("Sdk", "Note", "now");
  Frame();
  Frame();
  EXPECT_THAT(seen, ElementsAre("Note(now)"));
  Frame();
  EXPECT_THAT(seen, ElementsAre("Note(now)", "Note(late)"));
}

TEST_F(MessageBridgeTest, UnknownObjectsAndMethodsWarn) {
  bridge.Post("Nobody", "Note", "a");
  bridge.Post("Sdk", "Missing", "b");
  world.CreateObject("Hidden").AddComponent<Recorder>(seen)->sceneObject().SetActive(false);
  bridge.Post("Hidden", "Note", "c");
  Frame();
  EXPECT_THAT(seen, IsEmpty());
  ASSERT_EQ(log.Warnings().size(), 3u);
  EXPECT_THAT(log.Warnings()[0], HasSubstr("Nobody.Note"));
  EXPECT_THAT(log.Warnings()[1], HasSubstr("Sdk.Missing"));
  EXPECT_THAT(log.Warnings()[2], HasSubstr("Hidden.Note"));
}

TEST_F(MessageBridgeTest, AThrowingReceiverCostsOnlyItsMessage) {
  bridge.Post("Sdk", "Throw", "secret-free text");
  bridge.Post("Sdk", "Note", "next");
  Frame();
  EXPECT_THAT(seen, ElementsAre("Note(next)"));
  EXPECT_THAT(log.Errors(), ElementsAre("message Sdk.Throw failed: receiver broke"));
}

TEST_F(MessageBridgeTest, PostsFromAnotherThreadArrive) {
  constexpr int kPosts = 200;
  std::thread poster([&] {
    for (int i = 0; i < kPosts; ++i) bridge.Post("Sdk", "Note", std::to_string(i));
  });
  while (seen.size() < kPosts) Frame();
  poster.join();
  for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[i], "Note(" + std::to_string(i) + ")");
}

TEST(CameraTest, MainIsTheFirstActiveEnabledOneFlaggedMain) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera* plain = world.CreateObject("Plain").AddComponent<Camera>();
  Camera* hidden = world.CreateObject("Hidden").AddComponent<Camera>();
  Camera* first = world.CreateObject("First").AddComponent<Camera>();
  Camera* second = world.CreateObject("Second").AddComponent<Camera>();
  hidden->SetMain(true);
  hidden->sceneObject().SetActive(false);
  first->SetMain(true);
  second->SetMain(true);
  EXPECT_FALSE(plain->isMain());
  EXPECT_EQ(Camera::Main(world), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), second);
  world.DestroyImmediate(second->sceneObject());
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
