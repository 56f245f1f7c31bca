#include "testing/scroll_rig.h"

namespace testkit {
namespace {

engine::ui::Canvas& MakeCanvas(engine::World& world, int width, int height) {
  engine::SceneObject& object = world.CreateObject("Canvas");
  auto* canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->SetPixelSize(width, height);
  object.AddComponent<engine::ui::GraphicRaycaster>();
  return *canvas;
}

engine::ui::ScrollView& MakeView(engine::ui::Canvas& canvas, engine::Vector2 size) {
  engine::SceneObject& object = canvas.world().CreateObject("ScrollView", &canvas.sceneObject());
  auto* node = object.AddComponent<engine::ui::RectNode>();
  object.AddComponent<engine::ui::Image>();
  node->SetAnchorMin({0.5f, 0.5f});
  node->SetAnchorMax({0.5f, 0.5f});
  node->SetSizeDelta(size);
  node->SetAnchoredPosition({0, 0});
  return *object.AddComponent<engine::ui::ScrollView>();
}

engine::ui::RectNode& MakeContent(engine::ui::ScrollView& view, engine::Vector2 size) {
  engine::SceneObject& object = view.world().CreateObject("Content", &view.sceneObject());
  auto* node = object.AddComponent<engine::ui::RectNode>();
  node->SetAnchorMin({0, 1});
  node->SetAnchorMax({0, 1});
  node->SetPivot({0, 1});
  node->SetSizeDelta(size);
  node->SetAnchoredPosition({0, 0});
  view.SetContent(node);
  return *node;
}

}  // namespace

ScrollRig::ScrollRig(engine::World& world, engine::Vector2 viewSize, engine::Vector2 contentSize,
                     int pixelWidth, int pixelHeight)
    : world(world),
      canvas(MakeCanvas(world, pixelWidth, pixelHeight)),
      view(MakeView(canvas, viewSize)),
      content(MakeContent(view, contentSize)),
      inputModule(*world.CreateObject("EventSystem").AddComponent<engine::ui::InputModule>()),
      pointer(world) {
  world.screen().SetSize(pixelWidth, pixelHeight);
}

}  // namespace testkit
