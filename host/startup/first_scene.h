#pragma once
// The first scene the host starts from: the start object, the host of the
// managers (which also carries the music's audio source), the host of the
// start panel, a tagged canvas with its scaler, holding the tagged layer
// root, which holds the start panel with three text widgets and a hidden
// slider. FirstScene names them all.

#include "host/bus/manager_name.h"

namespace engine {
class World;
}

namespace host {

// The names and tags of the first scene's objects; every lookup uses these.
struct FirstScene {
  static constexpr const char* Main = "Main";
  static constexpr const char* GameManager = ManagerName::Game;
  static constexpr const char* Generator = "GlobalGenerator";
  static constexpr const char* Canvas = "Canvas";
  static constexpr const char* CanvasTag = "UICanvas";
  static constexpr const char* LayerRoot = "UILayerRoot";  // name and tag
  static constexpr const char* StartPanel = "StartPanel";  // below the layer root
  // Below the start panel.
  static constexpr const char* CountText = "CountText";
  static constexpr const char* FileNameText = "FileNameText";
  static constexpr const char* SpeedText = "SpeedText";
  static constexpr const char* Slider = "Slider";
};

// Builds the scene's objects; nothing starts yet.
void BuildFirstScene(engine::World& world);
// Puts the start component on "Main": the host starts at the next frame.
// False when there is no "Main" object.
bool AddStartComponent(engine::World& world);

}  // namespace host
