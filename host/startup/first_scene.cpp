#include "host/startup/first_scene.h"

#include "engine/audio.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "host/startup/main_component.h"

namespace host {

void BuildFirstScene(engine::World& world) {
  world.CreateObject(FirstScene::Main);
  // The managers' object also carries the music's audio source.
  world.CreateObject(FirstScene::GameManager).AddComponent<engine::AudioSource>();
  world.CreateObject(FirstScene::Generator);
  engine::SceneObject& canvas = world.CreateObject(FirstScene::Canvas);
  canvas.SetTag(FirstScene::CanvasTag);
  canvas.AddComponent<engine::ui::CanvasScaler>();
  engine::SceneObject& layers = world.CreateObject(FirstScene::LayerRoot, &canvas);
  layers.SetTag(FirstScene::LayerRoot);
  engine::SceneObject& panel = world.CreateObject(FirstScene::StartPanel, &layers);
  for (const char* widget :
       {FirstScene::CountText, FirstScene::FileNameText, FirstScene::SpeedText}) {
    world.CreateObject(widget, &panel).AddComponent<engine::ui::Text>();
  }
  engine::SceneObject& slider = world.CreateObject(FirstScene::Slider, &panel);
  slider.AddComponent<engine::ui::Slider>();
  slider.SetActive(false);  // hidden until progress arrives
}

bool AddStartComponent(engine::World& world) {
  engine::SceneObject* start = world.Find(FirstScene::Main);
  return start != nullptr && start->AddComponent<Main>() != nullptr;
}

}  // namespace host
