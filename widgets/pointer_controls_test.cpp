#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "testing/log_capture.h"
#include "widgets/arc_slider.h"
#include "widgets/event_trigger_listener.h"

namespace widgets {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Listener = EventTriggerListener;
using engine::ui::PointerEventData;

MATCHER_P2(NearPoint, x, y, "") {
  return std::fabs(arg.x - x) < 1e-3f && std::fabs(arg.y - y) < 1e-3f;
}

// An overlay canvas with a raycaster, an input module, and objects on it.
struct CanvasScene {
  CanvasScene() {
    auto* canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas->SetPixelSize(1000, 1000);
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
  }
  // A centred image of `size` under `parent` (the canvas by default).
  engine::SceneObject& AddImage(const std::string& name, engine::Vector2 size,
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent ? parent : &canvasObject);
    auto* node = &object.AddComponent<engine::ui::Image>()->rectNode();
    node->SetAnchorMin({0.5f, 0.5f});
    node->SetAnchorMax({0.5f, 0.5f});
    node->SetSizeDelta(size);
    node->SetAnchoredPosition({0, 0});
    return object;
  }

  engine::World world;
  engine::SceneObject& canvasObject = world.CreateObject("Canvas");
  engine::ui::InputModule& input =
      *world.CreateObject("EventSystem").AddComponent<engine::ui::InputModule>();
  engine::ui::PointerDriver pointer{world};
};

struct Pair {
  Listener::VoidDelegate Listener::*field;
  std::function<void(Listener&, const PointerEventData&)> fire;
};

TEST(EventTriggerListener, EachHandlerCallsItsOwnFieldWithTheListenersObject) {
  const Pair pairs[] = {
      {&Listener::onClick, [](Listener& l, auto& e) { l.OnPointerClick(e); }},
      {&Listener::onDown, [](Listener& l, auto& e) { l.OnPointerDown(e); }},
      {&Listener::onEnter, [](Listener& l, auto& e) { l.OnPointerEnter(e); }},
      {&Listener::onExit, [](Listener& l, auto& e) { l.OnPointerExit(e); }},
      {&Listener::onUp, [](Listener& l, auto& e) { l.OnPointerUp(e); }},
      {&Listener::onDrag, [](Listener& l, auto& e) { l.OnDrag(e); }},
      {&Listener::onDrop, [](Listener& l, auto& e) { l.OnDrop(e); }},
      {&Listener::onScroll, [](Listener& l, auto& e) { l.OnScroll(e); }},
      {&Listener::onUpdateSelected, [](Listener& l, auto& e) { l.OnUpdateSelected(e); }},
      {&Listener::onSelect, [](Listener& l, auto& e) { l.OnSelect(e); }},
      {&Listener::onDeselect, [](Listener& l, auto& e) { l.OnDeselect(e); }},
      {&Listener::onMove, [](Listener& l, auto& e) { l.OnMove(e); }},
  };
  for (std::size_t k = 0; k < std::size(pairs); ++k) {
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Button");
    Listener& listener = Listener::Get(object);
    std::vector<engine::SceneObject*> calls;
    listener.*(pairs[k].field) = [&](engine::SceneObject& with) { calls.push_back(&with); };
    for (const Pair& pair : pairs) pair.fire(listener, PointerEventData{{1, 2}});
    EXPECT_THAT(calls, ElementsAre(&object)) << "field " << k;
  }
}

TEST(EventTriggerListener, GetKeepsTheOneListenerAndItsCallbacks) {
  engine::World world;
  engine::SceneObject& object = world.CreateObject("Button");
  int downs = 0;
  Listener::Get(object).onDown = [&](engine::SceneObject&) { ++downs; };
  Listener& again = Listener::Get(object);
  EXPECT_EQ(object.GetComponents<Listener>().size(), 1u);
  again.OnPointerDown({});
  EXPECT_EQ(downs, 1);
}

TEST(EventTriggerListener, ADriverClickReachesTheNearestListenerUpwardOnceForTheDown) {
  CanvasScene scene;
  engine::SceneObject& panel = scene.AddImage("Panel", {400, 400});
  scene.AddImage("Icon", {100, 100}, &panel);  // no listener: the panel's answers
  std::vector<std::string> calls;
  Listener& listener = Listener::Get(panel);
  listener.onDown = [&](engine::SceneObject& o) { calls.push_back("down " + o.name()); };
  scene.world.RunFrame(0.1);
  scene.pointer.Click({500, 500});
  EXPECT_THAT(calls, ElementsAre("down Panel"));
  listener.onClick = [&](engine::SceneObject&) { calls.push_back("click"); };
  listener.onEnter = [&](engine::SceneObject&) { calls.push_back("enter"); };
  listener.onExit = [&](engine::SceneObject&) { calls.push_back("exit"); };
  scene.pointer.Click({500, 500});
  scene.pointer.Move({950, 950});  // off the panel
  scene.pointer.Move({510, 500});
  EXPECT_THAT(calls, ElementsAre("down Panel", "down Panel", "click", "exit", "enter"));
}

TEST(EventTriggerListener, AThrowingCallbackLogsOneLine) {
  engine::World world;
  testkit::LogCapture log(world.log());
  engine::SceneObject& object = world.CreateObject("Button");
  Listener::Get(object).onUp = [](engine::SceneObject&) { throw std::runtime_error("oops"); };
  Listener::Get(object).OnPointerUp({});
  EXPECT_THAT(log.Errors(), ElementsAre("Button (EventTriggerListener) onUp: oops"));
}

// A slider at the canvas's centre (screen (500, 500)) on a dial image,
// its handle at 30 degrees of a radius of 100 and a text below it.
struct ArcScene : CanvasScene {
  ArcScene() {
    engine::SceneObject& arc = world.CreateObject("Arc", &dial);
    auto* node = arc.AddComponent<engine::ui::RectNode>();
    node->SetAnchorMin({0.5f, 0.5f});
    node->SetAnchorMax({0.5f, 0.5f});
    node->SetSizeDelta({200, 200});
    slider = arc.AddComponent<ArcSlider>();
    engine::SceneObject& handle = AddImage("Handle", {20, 20}, &arc);
    handle.GetComponent<engine::ui::RectNode>()->SetAnchoredPosition({-86.603f, 50});
    slider->handleButton = handle.GetComponent<engine::ui::Image>();
    text = world.CreateObject("Value", &arc).AddComponent<engine::ui::Text>();
    text->SetRaycastTarget(false);
    world.RunFrame(0.1);
  }
  engine::Vector3 HandleAt() const { return slider->handleButton->transform().localPosition(); }
  void PointAt(engine::Vector2 local) { input.SetPointerPosition({500 + local.x, 500 + local.y}); }

  engine::SceneObject& dial = AddImage("Dial", {300, 300});
  ArcSlider* slider = nullptr;
  engine::ui::Text* text = nullptr;
};

TEST(ArcSlider, DownThenEnterTracksAtOnceAndColoursTheDial) {
  ArcScene scene;
  scene.PointAt({0, 100});
  scene.slider->OnPointerDown({});
  scene.slider->OnPointerEnter({});
  EXPECT_THAT(scene.HandleAt(), NearPoint(-50, 86.603f));
  EXPECT_EQ(scene.dial.GetComponent<engine::ui::Image>()->color(),
            (engine::ui::Color{0, 0.75f, 0.25f, 1}));
  std::vector<std::string> shown{scene.text->text()};
  scene.world.RunFrame(0.1);
  EXPECT_THAT(scene.HandleAt(), NearPoint(-25.882f, 96.593f));
  shown.push_back(scene.text->text());
  scene.world.RunFrame(0.1);
  shown.push_back(scene.text->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"0.25", "0.375", "0.4375"}));

  scene.PointAt({100, 0});
  scene.world.RunFrames(40, 0.1);
  EXPECT_THAT(scene.HandleAt(), NearPoint(86.603f, 50));
  EXPECT_EQ(scene.text->text(), "1");
}

TEST(ArcSlider, UpStopsTheHandleExitEndsTrackingAndRPutsTheHandleBack) {
  ArcScene scene;
  scene.PointAt({0, 100});
  scene.slider->OnPointerDown({});
  scene.slider->OnPointerEnter({});
  scene.slider->OnPointerUp({});
  const engine::Vector3 held = scene.HandleAt();
  scene.world.RunFrames(3, 0.1);
  EXPECT_EQ(scene.HandleAt(), held);
  EXPECT_TRUE(scene.slider->isTracking());
  scene.slider->OnPointerExit({});
  EXPECT_FALSE(scene.slider->isTracking());
  scene.world.input().PressKey(engine::KeyCode::kR);
  scene.world.RunFrame(0.1);
  EXPECT_THAT(scene.HandleAt(), NearPoint(-86.603f, 50));
  EXPECT_EQ(scene.slider->tempAngle, 60);
}

TEST(ArcSlider, ASecondEnterStartsNoSecondRoutine) {
  ArcScene scene;
  scene.PointAt({0, 100});
  scene.slider->OnPointerDown({});
  scene.slider->OnPointerEnter({});
  scene.slider->OnPointerEnter({});  // already tracking: no second step
  EXPECT_EQ(scene.slider->tempAngle, 60);
  scene.world.RunFrame(0.1);
  EXPECT_EQ(scene.slider->tempAngle, 75);
}

TEST(ArcSlider, TrackingEndsQuietlyWithoutARaycasterOrOnceQuitStarts) {
  {
    ArcScene scene;
    testkit::LogCapture log(scene.world.log());
    scene.world.DestroyImmediate(*scene.canvasObject.GetComponent<engine::ui::GraphicRaycaster>());
    scene.slider->OnPointerDown({});
    scene.slider->OnPointerEnter({});
    EXPECT_FALSE(scene.slider->isTracking());
    EXPECT_THAT(log.lines(), IsEmpty());
  }
  {
    ArcScene scene;
    scene.slider->OnPointerEnter({});
    EXPECT_TRUE(scene.slider->isTracking());
    scene.world.NotifyQuit();
    scene.world.RunFrame(0.1);
    EXPECT_FALSE(scene.slider->isTracking());
  }
}

TEST(ArcSlider, ThePointerDriverBringsEnterAndDown) {
  ArcScene scene;
  scene.pointer.Down({500, 600});  // the dial's image: the slider sits below it
  EXPECT_FALSE(scene.slider->isTracking());
  // The handle's image is under the slider: hovering it enters the slider.
  scene.pointer.Up({500, 600});
  scene.pointer.Move({500 - 86.603f, 550});
  EXPECT_TRUE(scene.slider->isTracking());
  scene.pointer.Down({500 - 86.603f, 550});
  EXPECT_TRUE(scene.slider->isPointerDown);
  scene.pointer.Up({500 - 86.603f, 550});
  EXPECT_FALSE(scene.slider->isPointerDown);
}

}  // namespace
}  // namespace widgets
