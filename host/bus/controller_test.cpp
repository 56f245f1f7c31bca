#include "host/bus/controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/world.h"
#include "host/bus/base.h"
#include "host/bus/message.h"

namespace host {
namespace {

// What every receiver in this file appends to.
std::vector<std::string> trace;

class RecordingView : public View {
 public:
  explicit RecordingView(std::string label, std::function<void()> extra = {})
      : label_(std::move(label)), extra_(std::move(extra)) {}
  void OnMessage(IMessage& message) override {
    trace.push_back(label_ + ":" + message.Name());
    if (extra_) extra_();
  }

 private:
  std::string label_;
  std::function<void()> extra_;
};

class RecordingCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override { trace.push_back("C:" + message.Name()); }
};

using Strings = std::vector<std::string>;

// C bound to "X"; V1 wants {"X", "Y"}, then V2 wants {"Y"}.
struct BusScene {
  BusScene() {
    controller.RegisterCommand<RecordingCommand>("X");
    controller.RegisterViewCommand(*v1, {"X", "Y"});
    controller.RegisterViewCommand(*v2, {"Y"});
  }
  Strings Send(const std::string& name) {
    trace.clear();
    Message message(name);
    controller.ExecuteCommand(message);
    return trace;
  }

  engine::World world;
  engine::SceneObject& object = world.CreateObject("views");
  RecordingView* v1 = object.AddComponent<RecordingView>("V1");
  RecordingView* v2 = object.AddComponent<RecordingView>("V2");
  Controller controller;
};

TEST(Bus, RoutesByBindingAndInterest) {
  struct Case {
    const char* what;
    std::function<void(BusScene&)> change;
    const char* send;
    Strings received;
  };
  const Case cases[] = {
      {"bound name runs the command only", {}, "X", {"C:X"}},
      {"wanted name reaches views in order", {}, "Y", {"V1:Y", "V2:Y"}},
      {"unknown name is dropped", {}, "Z", {}},
      {"withdrawn interest",
       [](BusScene& b) { b.controller.RemoveViewCommand(*b.v1, {"Y"}); },
       "Y",
       {"V2:Y"}},
      {"interest declared twice counts once",
       [](BusScene& b) {
         b.controller.RegisterViewCommand(*b.v1, {"Y", "Y", "X"});
       },
       "Y",
       {"V1:Y", "V2:Y"}},
      {"unbound name reaches views",
       [](BusScene& b) { b.controller.RemoveCommand("X"); },
       "X",
       {"V1:X"}},
      {"destroyed view is skipped",
       [](BusScene& b) { b.world.DestroyImmediate(*b.v1); },
       "Y",
       {"V2:Y"}},
      {"all names withdrawn",
       [](BusScene& b) {
         b.controller.RemoveViewCommand(*b.v1, {"X", "Y"});
         b.controller.RemoveViewCommand(*b.v2, {"Y", "Y"});
       },
       "Y",
       {}},
  };
  for (const Case& c : cases) {
    BusScene scene;
    if (c.change) c.change(scene);
    EXPECT_EQ(scene.Send(c.send), c.received) << c.what;
  }
}

// The world frees an object destroyed outside a frame at once, so a view
// list taken before the dispatch must not call the freed view.
TEST(Bus, AViewDestroyedByAnEarlierReceiverIsSkipped) {
  BusScene scene;
  engine::SceneObject& doomed = scene.world.CreateObject("doomed");
  const engine::Handle<engine::SceneObject> handle = &doomed;
  RecordingView* destroyer = scene.object.AddComponent<RecordingView>("D", [&] {
    if (handle) scene.world.DestroyImmediate(*handle);
  });
  RecordingView* victim = doomed.AddComponent<RecordingView>("V");
  scene.controller.RegisterViewCommand(*destroyer, {"Q"});
  scene.controller.RegisterViewCommand(*victim, {"Q"});
  EXPECT_EQ(scene.Send("Q"), Strings{"D:Q"});
  EXPECT_EQ(scene.Send("Q"), Strings{"D:Q"});
}

// Sends "Y" from inside its own Execute.
Controller* nested_bus = nullptr;
int commands_made = 0;
int commands_alive = 0;
class NestingCommand : public ControllerCommand {
 public:
  NestingCommand() {
    ++commands_made;
    ++commands_alive;
  }
  ~NestingCommand() override { --commands_alive; }
  void Execute(IMessage& message) override {
    trace.push_back("C begin");
    Message inner("Y");
    nested_bus->ExecuteCommand(inner);
    trace.push_back("C end " + message.Name());
  }
};

TEST(Bus, NestedSendsDispatchAtOnceWithAFreshCommandEach) {
  BusScene scene;
  nested_bus = &scene.controller;
  commands_made = 0;
  scene.controller.RegisterCommand<NestingCommand>("N");
  EXPECT_EQ(scene.Send("N"), (Strings{"C begin", "V1:Y", "V2:Y", "C end N"}));
  EXPECT_EQ(scene.Send("N").size(), 4u);
  EXPECT_EQ(commands_made, 2);
  EXPECT_EQ(commands_alive, 0);
  EXPECT_TRUE(scene.controller.HasCommand("N"));
  EXPECT_FALSE(scene.controller.HasCommand("Y"));
}

TEST(Bus, ReceiversRunOutsideTheLock) {
  BusScene scene;
  Controller& bus = scene.controller;
  RecordingView* waiter = scene.object.AddComponent<RecordingView>("W", [&bus] {
    std::thread other([&bus] { bus.RegisterCommand<RecordingCommand>("FromThread"); });
    other.join();
  });
  bus.RegisterViewCommand(*waiter, {"Y"});
  EXPECT_EQ(scene.Send("Y"), (Strings{"V1:Y", "V2:Y", "W:Y"}));
  EXPECT_TRUE(bus.HasCommand("FromThread"));
}

TEST(Bus, AThrowingReceiverStopsTheDispatch) {
  BusScene scene;
  RecordingView* thrower = scene.object.AddComponent<RecordingView>(
      "T", [] { throw std::runtime_error("view failed"); });
  Controller bus;
  bus.RegisterViewCommand(*thrower, {"Y"});
  bus.RegisterViewCommand(*scene.v1, {"Y"});
  trace.clear();
  Message message("Y");
  EXPECT_THROW(bus.ExecuteCommand(message), std::runtime_error);
  EXPECT_EQ(trace, Strings{"T:Y"});
}

TEST(BusSetup, ViewsMustBeEngineObjects) {
  struct Plain : IView {
    void OnMessage(IMessage&) override {}
  } plain;
  Controller bus;
  EXPECT_THROW(bus.RegisterViewCommand(plain, {"Y"}), std::invalid_argument);
}

TEST(MessageText, ShowsNameBodyAndType) {
  EXPECT_EQ(Message("A").ToString(), "Notification Name: A\nBody:null\nType:null");
  EXPECT_EQ(Message("A", 42, "t").ToString(), "Notification Name: A\nBody:42\nType:t");
  EXPECT_EQ(Message("B", true).ToString(), "Notification Name: B\nBody:True\nType:null");
  Message message("C");
  message.SetBody("text");
  message.SetType("kind");
  EXPECT_EQ(message.ToString(), "Notification Name: C\nBody:text\nType:kind");
}

}  // namespace
}  // namespace host
