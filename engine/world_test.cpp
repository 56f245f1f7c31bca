#include "engine/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/stop_signals.h"
#include "testing/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Trace = std::vector<std::string>;

// Records every callback it gets as "<label>.<callback>".
class Tracer : public Component {
 public:
  // Keeps a reference to the trace, not a copy, so the trace must outlive the component: the last
  // note is written while the component is being destroyed.
  Tracer(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("Fixed"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
  void OnDestroy() override { Note("Destroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void Note(const std::string& callback) { trace_.push_back(label_ + "." + callback); }

  Trace& trace_;
  std::string label_;
};

// Runs an action from its per-frame callback on one chosen frame.
class OnFrame : public Component {
 public:
  OnFrame(std::int64_t frame, std::function<void()> action)
      : frame_(frame), action_(std::move(action)) {}

 protected:
  void Update() override {
    // Inside a frame frameCount() is that frame's own number, and the first frame is 1. An action
    // set for frame 2 therefore runs during the second RunFrame.
    if (world().frameCount() == frame_) action_();
  }

 private:
  std::int64_t frame_;
  std::function<void()> action_;
};

class WorldTest : public ::testing::Test {
 protected:
  // Longer than the default fixed step of 0.02 s, so every frame of this length has at least one
  // fixed step due.
  static constexpr double kStep = 1.0 / 30;
  Trace trace;  // outlives the world, whose end still records destructions
  World world;
};

TEST_F(WorldTest, FramePhasesRunInOrderAndStartComesFirst) {
  SceneObject& object = world.CreateObject("o");
  object.AddComponent<Tracer>(trace, "a");
  EXPECT_THAT(trace, ElementsAre("a.Awake"));  // inside the add
  object.AddComponent<Tracer>(trace, "b");

  world.RunFrame(kStep);  // one fixed step is due, but nothing has started yet
  EXPECT_THAT(trace, ElementsAre("a.Awake", "b.Awake", "a.Start", "b.Start", "a.Update", "b.Update",
                                 "a.Late", "b.Late"));
  trace.clear();
  // The first frame used up 0.02 of its 0.0333 s and carried 0.0133 s over. With this frame's
  // 0.0333 s that makes 0.0467 s: two steps, with 0.0067 s left for the next frame.
  world.RunFrame(kStep);  // 1/30 + 1/30 s hold two 0.02 s fixed steps
  EXPECT_THAT(trace, ElementsAre("a.Fixed", "b.Fixed", "a.Fixed", "b.Fixed", "a.Update", "b.Update",
                                 "a.Late", "b.Late"));
  trace.clear();
  world.NotifyFocus(false);
  world.NotifyPause(true);
  world.NotifyQuit();
  EXPECT_THAT(trace, ElementsAre("a.Blur", "b.Blur", "a.Pause", "b.Pause", "a.Quit", "b.Quit"));
}

TEST_F(WorldTest, LifeCycleNoticesReachComponentsThatHaveNotStarted) {
  SceneObject& object = world.CreateObject("o");
  object.AddComponent<Tracer>(trace, "early");
  world.RunFrame(kStep);
  object.AddComponent<Tracer>(trace, "fresh");  // created, not yet started
  trace.clear();
  world.NotifyFocus(true);
  world.NotifyPause(false);
  world.NotifyQuit();
  EXPECT_THAT(trace, ElementsAre("early.Focus", "fresh.Focus", "early.Resume", "fresh.Resume",
                                 "early.Quit", "fresh.Quit"));
}

TEST_F(WorldTest, ComponentAddedDuringAFrameStartsOnTheNext) {
  SceneObject& object = world.CreateObject("o");
  // Frame 1 has already passed its pending starts when this callback adds the tracer. Awake still
  // runs inside the add, but Start, and with it Update and LateUpdate, must wait for frame 2.
  object.AddComponent<OnFrame>(1, [&] { object.AddComponent<Tracer>(trace, "late"); });
  world.RunFrame(kStep);
  EXPECT_THAT(trace, ElementsAre("late.Awake"));
  world.RunFrame(kStep);
  EXPECT_THAT(trace, ElementsAre("late.Awake", "late.Start", "late.Update", "late.Late"));
}

TEST_F(WorldTest, HookRunsInsideTheAddBeforeCreation) {
  SceneObject& object = world.CreateObject("o");
  // The hook gets the component after it is attached but before Awake, so a caller can set it up
  // in time for Awake to see it. The arguments after the hook go to the constructor.
  Tracer* added = object.AddComponentWithHook<Tracer>(
      [&](Tracer& component) {
        trace.push_back("hook");
        EXPECT_EQ(object.GetComponent<Tracer>(), &component);  // already findable
      },
      trace, "t");
  EXPECT_THAT(trace, ElementsAre("hook", "t.Awake"));
  EXPECT_EQ(&added->sceneObject(), &object);
}

TEST_F(WorldTest, ComponentsAreFoundByTypeInOrderAdded) {
  // Sits between the two tracers to show that a lookup by type passes over it, while a lookup by
  // the base class Component counts all three.
  struct Other : Component {};
  SceneObject& object = world.CreateObject("o");
  Tracer* first = object.AddComponent<Tracer>(trace, "1");
  object.AddComponent<Other>();
  Tracer* second = object.AddComponent<Tracer>(trace, "2");
  EXPECT_EQ(object.GetComponent<Tracer>(), first);
  EXPECT_THAT(object.GetComponents<Tracer>(), ElementsAre(first, second));
  EXPECT_THAT(object.GetComponents<Component>().size(), 3u);
  // With the first match gone, the same lookup moves on to the next tracer in order of addition.
  world.DestroyImmediate(*first);
  EXPECT_EQ(object.GetComponent<Tracer>(), second);
}

TEST_F(WorldTest, DestroyWaitsForTheFrameEndThenGoesInReverseWithChildren) {
  world.SetFixedDeltaTime(0);  // no fixed steps to trace
  SceneObject& object = world.CreateObject("doomed");
  SceneObject& child = world.CreateObject("child", &object);
  Handle<Tracer> a = object.AddComponent<Tracer>(trace, "a");
  Handle<Tracer> b = object.AddComponent<Tracer>(trace, "b");
  Handle<Tracer> c = child.AddComponent<Tracer>(trace, "c");
  Handle<SceneObject> objectHandle = &object, childHandle = &child;
  bool foundAfterRequest = false;
  SceneObject& watcher = world.CreateObject("watcher");
  // Frame 2, because frame 1 is spent on the starts, whose trace is cleared. The request comes in
  // the per-frame phase, so the doomed components still get their late callbacks before the
  // destroys at the frame's end.
  watcher.AddComponent<OnFrame>(2, [&] { world.Destroy(object); });
  // Added after the destroyer, so its per-frame callback runs after the request.
  watcher.AddComponent<OnFrame>(2, [&] { foundAfterRequest = world.Find("doomed") == &object; });
  world.RunFrame(kStep);
  trace.clear();

  world.RunFrame(kStep);
  EXPECT_TRUE(foundAfterRequest);
  EXPECT_THAT(trace, ElementsAre("a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late",
                                 "b.Destroy", "a.Destroy", "c.Destroy"));
  for (bool alive : {bool(a), bool(b), bool(c), bool(objectHandle), bool(childHandle)}) {
    EXPECT_FALSE(alive);
  }
  EXPECT_EQ(world.Find("doomed"), nullptr);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(a, c);  // every destroyed handle is as absent as any other
  // A handle to a destroyed component throws when dereferenced, so IsStarted is never reached on a
  // dead object.
  EXPECT_THROW(a->IsStarted(), std::logic_error);
}

TEST_F(WorldTest, DestroyImmediateActsAtOnce) {
  SceneObject& object = world.CreateObject("o");
  Handle<Tracer> component = object.AddComponent<Tracer>(trace, "a");
  world.DestroyImmediate(*component);
  EXPECT_THAT(trace, ElementsAre("a.Awake", "a.Destroy"));
  EXPECT_FALSE(component);
  Handle<SceneObject> handle = &object;
  world.DestroyImmediate(object);
  EXPECT_FALSE(handle);
  EXPECT_THAT(world.RootObjects(), IsEmpty());
}

TEST_F(WorldTest, DestroyingTwiceOrFromADestructionCallbackIsHarmless) {
  // Runs while the parent is already being destroyed, so it asks for a destroy that is in
  // progress. The nested call must neither start over nor recurse without end.
  struct DestroysParent : Component {
    void OnDestroy() override { world().DestroyImmediate(*sceneObject().parent()); }
  };
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent);
  child.AddComponent<DestroysParent>();
  Handle<SceneObject> childHandle = &child;
  // The parent's own components go before its children, so this one creates its object while the
  // parent is dying but the child still exists.
  struct AdoptsOnDestroy : Component {
    void OnDestroy() override { world().CreateObject("orphan", &sceneObject()); }
  };
  parent.AddComponent<AdoptsOnDestroy>();
  testkit::LogCapture log(world.log());
  // Both requests are made between frames, so they wait for the end of the next one. By the time
  // the second is reached, its object is gone.
  world.Destroy(parent);
  world.Destroy(parent);
  world.RunFrame(kStep);
  EXPECT_FALSE(childHandle);
  // The orphan was refused its dying parent and lives on at the root.
  ASSERT_EQ(world.RootObjects().size(), 1u);
  EXPECT_EQ(world.RootObjects()[0]->name(), "orphan");
  // One error for the whole sequence: the refused parent, the repeated request and the nested
  // destroy cannot each log one.
  EXPECT_THAT(log.Errors(), ::testing::SizeIs(1));
}

TEST_F(WorldTest, ChildLookupSeesInactiveAndGlobalFindOnlyActive) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.SetTag("UICanvas");
  SceneObject& panel = world.CreateObject("Panel", &canvas);
  SceneObject& slider = world.CreateObject("Slider", &panel);
  // Only the panel is switched off. The slider's own flag is untouched, yet it counts as inactive
  // through its parent.
  panel.SetActive(false);

  struct Case {
    const char* path;
    SceneObject* expected;
  };
  // Each path segment names a direct child, so "Slider" alone fails because it lies one level
  // deeper. The slash ending "Panel/" leaves an empty last segment, which matches no child.
  for (const Case& test :
       {Case{"Panel", &panel}, Case{"Panel/Slider", &slider}, Case{"Slider", nullptr},
        Case{"Panel/", nullptr}, Case{"Nope/Slider", nullptr}}) {
    Transform* found = canvas.transform().Find(test.path);
    EXPECT_EQ(found ? &found->sceneObject() : nullptr, test.expected) << test.path;
  }
  EXPECT_EQ(world.Find("Canvas"), &canvas);
  EXPECT_EQ(world.Find("Slider"), nullptr);  // its parent is inactive
  EXPECT_EQ(world.FindWithTag("UICanvas"), &canvas);
  canvas.SetActive(false);
  EXPECT_EQ(world.FindWithTag("UICanvas"), nullptr);
}

TEST_F(WorldTest, SetParentRefusesCycles) {
  testkit::LogCapture log(world.log());
  SceneObject& top = world.CreateObject("top");
  SceneObject& below = world.CreateObject("below", &top);
  // The new parent is a descendant of the object being moved, which would close a loop. Taking
  // itself as parent is the shortest such loop; both are refused with one error each and change
  // nothing.
  EXPECT_FALSE(top.transform().SetParent(&below.transform()));
  EXPECT_FALSE(top.transform().SetParent(&top.transform()));
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(below.transform().SetParent(nullptr));
  // Detaching makes "below" a root, listed by creation order and not by when it became one.
  EXPECT_THAT(world.RootObjects(), ElementsAre(&top, &below));
}

TEST_F(WorldTest, InactiveOrDisabledComponentsWaitToStart) {
  SceneObject& object = world.CreateObject("o");
  object.SetActive(false);
  Tracer* tracer = object.AddComponent<Tracer>(trace, "a");
  world.RunFrame(kStep);
  // Disabled before the object is activated, so at no point are both conditions for starting met
  // until the tracer is enabled again below.
  tracer->SetEnabled(false);
  object.SetActive(true);
  world.RunFrame(kStep);
  EXPECT_THAT(trace, ElementsAre("a.Awake"));
  tracer->SetEnabled(true);
  // Start and Update fall in the same frame once nothing holds the component back. No "a.Fixed"
  // appears, since that frame's fixed steps ran before the start.
  world.RunFrame(kStep);
  EXPECT_THAT(trace, ElementsAre("a.Awake", "a.Start", "a.Update", "a.Late"));
}

TEST_F(WorldTest, AThrowingCallbackLogsOneErrorAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  testkit::LogCapture log(world.log());
  SceneObject& object = world.CreateObject("o");
  object.AddComponent<Tracer>(trace, "before");
  // Placed between two tracers: "after" can only record its Update if the frame carries on past
  // the exception.
  object.AddComponent<Thrower>();
  object.AddComponent<Tracer>(trace, "after");
  world.RunFrame(kStep);
  EXPECT_THAT(trace, ElementsAre("before.Awake", "after.Awake", "before.Start", "after.Start",
                                 "before.Update", "after.Update", "before.Late", "after.Late"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::kError);
  EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("boom"));
  EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("Update"));
}

// No frame ever runs in the inner world, so the component is destroyed without having started and
// still gets its destruction callback.
TEST_F(WorldTest, WorldEndDestroysEverything) {
  {
    World local;
    local.CreateObject("o").AddComponent<Tracer>(trace, "a");
  }
  EXPECT_THAT(trace, ElementsAre("a.Awake", "a.Destroy"));
}

TEST_F(WorldTest, BadFrameStepIsRefused) {
  EXPECT_THROW(world.RunFrame(-1), std::invalid_argument);
  // NaN compares false with everything, so a plain test for a negative step would let it through.
  // The frame count staying at 0 shows that the refusal comes before any frame is counted.
  EXPECT_THROW(world.RunFrame(std::nan("")), std::invalid_argument);
  EXPECT_EQ(world.frameCount(), 0);
}

TEST_F(WorldTest, RealTimeLoopRunsAtTheTargetRateUntilStopped) {
  world.screen().SetTargetFrameRate(200);
  EXPECT_EQ(world.RunRealTime(4), 4);
  EXPECT_NEAR(world.time(), 4 * 0.005, 0.5);  // real time; loose on busy machines
  SceneObject& object = world.CreateObject("o");
  // Frame numbers carry on from the four frames above, so the loop runs frames 5, 6 and 7. The
  // frame that asks for the stop is finished and counted, hence 3.
  object.AddComponent<OnFrame>(7, [&] { world.RequestStop(); });
  EXPECT_EQ(world.RunRealTime(), 3);
  EXPECT_EQ(world.RunRealTime(), 0);  // the request stays
}

TEST_F(WorldTest, StopSignalsAskTheBoundWorldToStop) {
  for (int signal : {SIGINT, SIGTERM}) {
    World local;
    StopOnSignals stopper(local);
    // Only one binding may exist at a time. Each pass ends by destroying the stopper before its
    // world, which frees the binding for the next signal.
    EXPECT_THROW(StopOnSignals{world}, std::logic_error);
    // raise returns only after the handler has run, so the flag can be checked straight away.
    std::raise(signal);
    EXPECT_TRUE(local.IsStopRequested());
    EXPECT_EQ(local.RunRealTime(), 0);
  }
  EXPECT_FALSE(world.IsStopRequested());
}

TEST(StopSignalsDeathTest, ASecondSignalExitsAtOnceWithTheShellsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          World local;
          StopOnSignals stopper(local);
          std::raise(signal);  // asks for the orderly stop
          std::raise(signal);  // the stop is stuck: out now
          std::_Exit(0);
        },
        testing::ExitedWithCode(128 + signal), "");
  }
}

TEST_F(WorldTest, AKeyPressedBetweenFramesIsDownDuringTheNextFrameOnly) {
  std::vector<bool> seen;
  SceneObject& object = world.CreateObject("o");
  object.AddComponent<OnFrame>(2, [&] {
    seen.push_back(world.input().GetKeyDown(KeyCode::kR));
    seen.push_back(world.input().GetKeyDown(KeyCode::kA));
    world.input().PressKey(KeyCode::kA);  // mid-frame: counts for the next one
  });
  world.input().PressKey(KeyCode::kR);
  world.RunFrame(kStep);  // starts the component; the press is spent here
  EXPECT_FALSE(world.input().GetKeyDown(KeyCode::kR));  // between frames
  world.input().PressKey(KeyCode::kR);
  world.RunFrame(kStep);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  for (std::int64_t frame : {3, 4}) {
    object.AddComponent<OnFrame>(frame,
                                 [&] { seen.push_back(world.input().GetKeyDown(KeyCode::kA)); });
  }
  world.RunFrames(2, kStep);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WorldTest, PlayingEndsBeforeComponentsHearOfTheQuit) {
  class QuitWatcher : public Component {
   public:
    explicit QuitWatcher(std::vector<bool>& seen) : seen_(seen) {}

   protected:
    void OnApplicationQuit() override { seen_.push_back(world().isPlaying()); }

   private:
    std::vector<bool>& seen_;
  };
  std::vector<bool> seen;
  world.CreateObject("o").AddComponent<QuitWatcher>(seen);
  world.RunFrame(kStep);
  EXPECT_TRUE(world.isPlaying());
  world.NotifyQuit();
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_FALSE(world.isPlaying());
}

}  // namespace
}  // namespace engine
