#include "host/services/timer_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"

namespace host {
namespace {

using ::testing::SizeIs;

// A timer target that counts its calls and may do something on each.
class Counter : public engine::Component, public ITimerBehaviour {
 public:
  int calls = 0;
  std::function<void()> onCall;
  void TimerUpdate() override {
    ++calls;
    if (onCall) onCall();
  }
};

class Timers : public ::testing::Test {
 protected:
  Timers() {
    world_.CreateObject(ManagerName::Game);
    timer_ = Facade::AddManager<TimerManager>(ManagerName::Timer);
  }
  std::shared_ptr<TimerInfo> Entry(const char* name) {
    Counter* counter = world_.CreateObject(name).AddComponent<Counter>();
    auto info = std::make_shared<TimerInfo>(name, counter);
    timer_->AddTimerEvent(info);
    return info;
  }
  Counter& CounterOf(const std::shared_ptr<TimerInfo>& info) { return *info->target.As<Counter>(); }
  void Frames(int n) { world_.RunFrames(n, 0.1); }

  testkit::HostRuntime host_{{.memoryFiles = true}};
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  TimerManager* timer_ = nullptr;
};

TEST_F(Timers, TheStartCallbackTicksEverySecondFromAtOnce) {
  const auto a = Entry("a");
  Frames(31);  // ticks at 0.1, 1.1, 2.1 and 3.1 s
  EXPECT_EQ(CounterOf(a).calls, 4);
  EXPECT_EQ(a->tick, 4);
  EXPECT_EQ(timer_->Interval(), 1.0f);
  timer_->SetInterval(5);  // does not reschedule
  Frames(10);
  EXPECT_EQ(CounterOf(a).calls, 5);
  timer_->StartTimer(1);  // a second repetition: two ticks a second
  Frames(10);
  EXPECT_EQ(CounterOf(a).calls, 8);
  timer_->StopTimer();
  Frames(30);
  EXPECT_EQ(CounterOf(a).calls, 8);
}

TEST_F(Timers, IntervalsThatAreNoTimeScheduleNothing) {
  Frames(1);
  timer_->StopTimer();
  const auto a = Entry("a");
  for (float value : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
    timer_->StartTimer(value);
  Frames(30);
  EXPECT_EQ(CounterOf(a).calls, 0);
  EXPECT_THAT(log_.Warnings(), SizeIs(4));
  EXPECT_EQ(timer_->Interval(), 1.0f);
}

TEST_F(Timers, EntriesStopResumeAndGoAtTheEndOfTheTickThatSawTheirMark) {
  Frames(1);
  timer_->StopTimer();  // ticks by hand from here
  const auto a = Entry("a");
  const auto b = Entry("b");
  const auto c = Entry("c");
  CounterOf(a).onCall = [&] { timer_->RemoveTimerEvent(b); };
  timer_->Run();
  EXPECT_EQ(CounterOf(b).calls, 0);  // marked before its turn
  EXPECT_EQ(timer_->objects().size(), 2u);
  timer_->StopTimerEvent(c);
  timer_->Run();
  EXPECT_EQ(CounterOf(c).calls, 1);
  timer_->ResumeTimerEvent(c);
  timer_->Run();
  EXPECT_EQ(CounterOf(c).calls, 2);
  timer_->AddTimerEvent(a);  // listed once
  EXPECT_EQ(timer_->objects().size(), 2u);
}

TEST_F(Timers, DestroyedAndThrowingTargetsDoNotStopTheTick) {
  Frames(1);
  timer_->StopTimer();
  const auto gone = Entry("gone");
  const auto throws = Entry("throws");
  const auto last = Entry("last");
  CounterOf(throws).onCall = [] { throw std::runtime_error("bad target"); };
  world_.DestroyImmediate(CounterOf(gone).sceneObject());
  timer_->RemoveTimerEvent(last);
  timer_->Run();
  EXPECT_EQ(gone->tick, 0);
  EXPECT_EQ(throws->tick, 0);  // logged, not counted
  EXPECT_THAT(log_.Errors(), SizeIs(1));
  EXPECT_EQ(timer_->objects().size(), 2u);  // the removal pass ran
  timer_->RemoveTimerEvent(throws);
  timer_->Run();
  EXPECT_EQ(timer_->objects().size(), 1u);
}

}  // namespace
}  // namespace host
