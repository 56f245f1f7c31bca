#include "host/startup/first_scene.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "host/startup/main_component.h"

namespace host {

void BuildFirstScene(engine::World& world) {
  world.CreateObject("Main");
  world.CreateObject("GameManager");
  world.CreateObject("GlobalGenerator");
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.SetTag("UICanvas");
  canvas.AddComponent<engine::ui::CanvasScaler>();
  engine::SceneObject& layers = world.CreateObject("UILayerRoot", &canvas);
  layers.SetTag("UILayerRoot");
  engine::SceneObject& panel = world.CreateObject("StartPanel", &layers);
  for (const char* widget : {"CountText", "FileNameText", "SpeedText"}) {
    world.CreateObject(widget, &panel).AddComponent<engine::ui::Text>();
  }
  engine::SceneObject& slider = world.CreateObject("Slider", &panel);
  slider.AddComponent<engine::ui::Slider>();
  slider.SetActive(false);  // hidden until progress arrives
}

bool AddStartComponent(engine::World& world) {
  engine::SceneObject* start = world.Find("Main");
  return start != nullptr && start->AddComponent<Main>() != nullptr;
}

}  // namespace host
