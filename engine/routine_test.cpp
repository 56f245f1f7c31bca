#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world.h"
#include "testing/frame_driver.h"
#include "testing/log_capture.h"

namespace engine {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::SizeIs;
using Trace = std::vector<std::string>;

// Marks the per-frame and late phases in the trace, to place routine steps.
class PhaseMarker : public Component {
 public:
  explicit PhaseMarker(Trace& trace) : trace_(trace) {}

 protected:
  void Update() override { trace_.push_back("update"); }
  void LateUpdate() override { trace_.push_back("late"); }

 private:
  Trace& trace_;
};

// Has no behavior of its own; it gives the tests a component to start routines on.
struct Owner : Component {};

// Sets a flag when the routine's frame (and so this local) is torn down.
struct Sentinel {
  // Points at a bool in the test, which must outlive the routine.
  bool* gone;
  ~Sentinel() { *gone = true; }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before world and so destroyed after it, because components and routines in the world
  // hold references to it.
  Trace trace;
  World world;
  testkit::FrameDriver frames{world};
  // Built last, since it needs the world; the reference stays good until a test destroys the
  // object.
  Owner& owner = *world.CreateObject("owner").AddComponent<Owner>();
};

// One wait of each of three kinds, with a trace entry after each. The trace is the fixture's and
// outlives the routine; the operation is shared and kept by the coroutine frame.
Routine Steps(Trace& trace, std::shared_ptr<AsyncOperation> operation) {
  trace.push_back("first step");
  co_yield Wait::NextFrame();
  trace.push_back("after next frame");
  co_yield Wait::EndOfFrame();
  trace.push_back("after end of frame");
  co_yield Wait::For(operation);
  trace.push_back("after operation");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachWaitResumesInItsPhase) {
  world.CreateObject("marker").AddComponent<PhaseMarker>(trace);
  auto operation = std::make_shared<AsyncOperation>();
  RoutineHandle routine = owner.StartRoutine(Steps(trace, operation));
  // No frame has run yet, so this step ran inside StartRoutine.
  EXPECT_THAT(trace, ElementsAre("first step"));

  frames.Step(2);
  // Frame one holds "update" to "after end of frame": the next-frame wait resumes between the
  // update and late phases, the end-of-frame wait after the late one. Frame two shows only the
  // markers, as the operation is not done.
  EXPECT_THAT(trace, ElementsAre("first step", "update", "after next frame", "late",
                                 "after end of frame", "update", "late"));
  trace.clear();
  operation->Complete();
  frames.Step();
  // Completed between frames, the operation is noticed in the following frame, in the same place
  // as a next-frame wait.
  EXPECT_THAT(trace, ElementsAre("update", "after operation", "late"));
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_TRUE(routine.Completion()->IsDone());
}

TEST_F(RoutineTest, EndOfFrameWaitFromAFrameCallbackResumesThatFrame) {
  struct StartsInUpdate : Component {
    explicit StartsInUpdate(Trace& t) : trace(t) {}
    void Update() override {
      // Update runs each frame, so this limits the test to one routine, started in the first
      // frame.
      if (world().frameCount() != 1) return;
      StartRoutine([this, step = 0]() mutable {
        trace.push_back("step " + std::to_string(step) + " in frame " +
                        std::to_string(world().frameCount()));
        // Step 0 asks for the end of the frame and step 1 finishes; the increment takes effect
        // before the next resume.
        return step++ == 0 ? Wait::EndOfFrame() : Wait::Done();
      });
    }
    Trace& trace;
  };
  world.CreateObject("o").AddComponent<StartsInUpdate>(trace);
  frames.Step(2);
  // The late phase of frame 1 was still to come when the wait began, so it resumes in frame 1, not
  // 2.
  EXPECT_THAT(trace, ElementsAre("step 0 in frame 1", "step 1 in frame 1"));
}

// A seconds wait at 1/30 s frames: from whatever frame a routine starts, a
// 0.1 s wait resumes exactly three frames later.
TEST_F(RoutineTest, TenthOfASecondTakesThreeFramesFromAnyStartFrame) {
  struct StartsEveryFrame : Component {
    std::vector<std::int64_t> delays;
    void Update() override {
      // Each routine captures its own start frame, so the delays can be compared across all
      // starts.
      StartRoutine([this, start = world().frameCount(), waited = false]() mutable {
        if (waited) {
          delays.push_back(world().frameCount() - start);
          return Wait::Done();
        }
        waited = true;
        return Wait::Seconds(0.1);
      });
    }
  };
  auto* starter = world.CreateObject("o").AddComponent<StartsEveryFrame>();
  frames.Step(400);
  // Routines started in frames 1 to 397 resume by frame 400; the three started in frames 398 to
  // 400 are still waiting.
  EXPECT_THAT(starter->delays, SizeIs(397));
  // Summed frame times of 1/30 s carry rounding errors that differ from one start frame to
  // another; none of them may turn three frames into two or four.
  EXPECT_THAT(starter->delays, Each(3));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  struct Case {
    const char* name;
    bool deferred;
  };
  for (const Case& test : {Case{"immediate", false}, Case{"deferred", true}}) {
    // A fresh world for each case, so its frames and objects do not mix with the fixture's.
    World local;
    Owner* doomed = local.CreateObject("o").AddComponent<Owner>();
    bool gone = false;
    int steps = 0;
    RoutineHandle routine =
        doomed->StartRoutine([&, sentinel = std::make_shared<Sentinel>(Sentinel{&gone})] {
          ++steps;
          return Wait::NextFrame();
        });
    if (test.deferred) {
      local.Destroy(*doomed);
      local.RunFrame(1.0 / 30);  // the routine still steps in the frame of the request
      // One step at the start and one in the frame that carries out the request.
      EXPECT_EQ(steps, 2) << test.name;
    } else {
      // Ends the routine before any frame runs, so only the starting step counts.
      local.DestroyImmediate(*doomed);
      EXPECT_EQ(steps, 1) << test.name;
    }
    EXPECT_TRUE(gone) << test.name;
    EXPECT_FALSE(routine.IsRunning()) << test.name;
    EXPECT_TRUE(routine.Completion()->IsDone()) << test.name;
    // Further frames show that the ended routine is not resumed.
    local.RunFrames(2, 1.0 / 30);
    EXPECT_EQ(steps, test.deferred ? 2 : 1) << test.name;
  }
}

Routine DestroysItsOwner(World& world, Owner& owner, bool& gone, int& steps) {
  // Lives in the coroutine frame, so the flag is set when that frame is destroyed.
  Sentinel sentinel{&gone};
  ++steps;
  co_yield Wait::NextFrame();
  ++steps;
  // The routine is running while its owner goes away, so its frame has to last until control
  // leaves it. From here on owner must not be used; steps and gone belong to the test and stay
  // valid.
  world.DestroyImmediate(owner.sceneObject());
  // Hands control back after the destruction; the routine must end at this wait.
  co_yield Wait::NextFrame();
  ++steps;  // never reached
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnOwner) {
  bool gone = false;
  int steps = 0;
  owner.StartRoutine(DestroysItsOwner(world, owner, gone, steps));
  frames.Step(3);
  // One step at the start and one in the first frame; the other two frames add none.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, StopEndsARoutineAndAnotherCanWaitForIt) {
  int steps = 0;
  RoutineHandle looping = owner.StartRoutine([&] {
    ++steps;
    return Wait::NextFrame();
  });
  bool waited = false;
  owner.StartRoutine([&, started = false]() mutable {
    if (started) {
      waited = true;
      return Wait::Done();
    }
    started = true;
    // Completion is done for any kind of ending, so Stop wakes this routine as a normal finish
    // would.
    return Wait::For(looping.Completion());
  });
  frames.Step(2);
  looping.Stop();
  frames.Step(2);
  // One step at the start and two in the first two frames; nothing after Stop.
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(looping.IsRunning());
}

TEST_F(RoutineTest, AThrowingStepLogsOneErrorAndEndsOnlyThatRoutine) {
  testkit::LogCapture log(world.log());
  // Throws in the very first step, inside StartRoutine. The exception goes to the log and not to
  // the caller, who still gets a handle.
  RoutineHandle failing =
      owner.StartRoutine([]() -> Wait { throw std::runtime_error("bad step"); });
  int steps = 0;
  owner.StartRoutine([&] {
    ++steps;
    return Wait::NextFrame();
  });
  frames.Step(2);
  EXPECT_FALSE(failing.IsRunning());
  // The start and two frames, undisturbed by the other routine's failure.
  EXPECT_EQ(steps, 3);
  ASSERT_THAT(log.Errors(), SizeIs(1));
  EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("bad step"));
}

TEST_F(RoutineTest, AConditionIsAskedOnceAFrameFromTheNextFrame) {
  testkit::LogCapture log(world.log());
  int asked = 0;
  bool ready = false, resumed = false;
  owner.StartRoutine([&, waited = false]() mutable {
    if (waited) {
      resumed = true;
      return Wait::Done();
    }
    waited = true;
    return Wait::Until([&] {
      ++asked;
      return ready;
    });
  });
  // The check throws when it is first asked, in the first frame. The routine ends there, so three
  // frames give one error, not three.
  RoutineHandle failing = owner.StartRoutine(
      [] { return Wait::Until([]() -> bool { throw std::runtime_error("bad check"); }); });
  // Starting the wait does not ask the condition, even though it might already be true.
  EXPECT_EQ(asked, 0);
  frames.Step(2);
  EXPECT_EQ(asked, 2);
  ready = true;
  // The condition is asked a third time and now holds, so the routine resumes within this same
  // frame.
  frames.Step();
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST_F(RoutineTest, ADestroyedOwnerCannotStartOne) {
  testkit::LogCapture log(world.log());
  struct StartsOnDestroy : Component {
    RoutineHandle started;
    void OnDestroy() override {
      // Runs while the component is being destroyed, when starting is refused with an error line.
      started = StartRoutine([] { return Wait::NextFrame(); });
    }
  };
  auto* late = owner.sceneObject().AddComponent<StartsOnDestroy>();
  Handle<StartsOnDestroy> handle = late;
  // Destroys this component alone; the object and its Owner component stay.
  world.DestroyImmediate(*late);
  EXPECT_FALSE(handle);
  EXPECT_THAT(log.Errors(), SizeIs(1));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Starts a repetition from its start callback and counts the calls.
class Repeater : public Component {
 public:
  Repeater(double interval, std::function<void()> extra = {})
      : interval_(interval), extra_(std::move(extra)) {}
  int calls = 0;
  void Repeat() {
    InvokeRepeating(
        [this] {
          ++calls;
          if (extra_) extra_();
        },
        0, interval_);
  }

 protected:
  void Start() override { Repeat(); }

 private:
  double interval_;
  std::function<void()> extra_;
};

TEST(InvokeRepeating, FirstCallAtOnceThenEachIntervalAfterTheLastDueTime) {
  World world;
  Repeater& repeater = *world.CreateObject("o").AddComponent<Repeater>(1.0);
  world.RunFrames(31, 0.1);  // calls at 0.1, 1.1, 2.1 and 3.1 s
  EXPECT_EQ(repeater.calls, 4);
  repeater.Repeat();  // a second repetition: two calls a second
  EXPECT_EQ(repeater.calls, 5);
  world.RunFrames(10, 0.1);
  EXPECT_EQ(repeater.calls, 7);
  repeater.CancelInvoke();
  world.RunFrames(30, 0.1);
  EXPECT_EQ(repeater.calls, 7);
}

TEST(InvokeRepeating, LateFramesKeepTheScheduleAndRunAtMostOneCallAFrame) {
  World world;
  Repeater& repeater = *world.CreateObject("o").AddComponent<Repeater>(0.5);
  world.RunFrame(0.1);  // call 1, due 0.1; next due 0.6, 1.1, 1.6
  world.RunFrame(1.2);  // 1.3 s: two calls are due, one runs
  world.RunFrame(0.1);  // 1.4 s: the second
  EXPECT_EQ(repeater.calls, 3);
  world.RunFrame(0.3);  // 1.7 s: the one due at 1.6
  EXPECT_EQ(repeater.calls, 4);
}

TEST(InvokeRepeating, AThrowingCallIsLoggedAndTheRepetitionGoesOn) {
  World world;
  testkit::LogCapture capture(world.log());
  Repeater& repeater = *world.CreateObject("o").AddComponent<Repeater>(
      0.1, [] { throw std::runtime_error("boom"); });
  world.RunFrames(3, 0.1);
  EXPECT_EQ(repeater.calls, 3);
  EXPECT_THAT(capture.Errors(), SizeIs(3));
}

TEST(InvokeRepeating, RefusesIntervalsThatAreNotPositiveAndFinite) {
  World world;
  testkit::LogCapture capture(world.log());
  Owner& owner = *world.CreateObject("o").AddComponent<Owner>();
  int calls = 0;
  for (double interval : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(owner.InvokeRepeating([&] { ++calls; }, 0, interval).IsRunning());
  }
  world.RunFrames(3, 0.1);
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(capture.Errors(), SizeIs(4));
}

TEST(InvokeRepeating, EndsWithItsComponent) {
  World world;
  int calls = 0;
  SceneObject& object = world.CreateObject("o");
  object.AddComponent<Repeater>(0.1, [&calls] { ++calls; });
  world.RunFrames(2, 0.1);
  world.Destroy(object);
  world.RunFrames(1, 0.1);  // one more call; destroyed at this frame's end
  world.RunFrames(3, 0.1);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace engine
