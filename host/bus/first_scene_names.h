#pragma once
// The names and tags of the first scene's objects, in the lowest host layer
// so that every lookup, the panels' included, uses these.

#include "host/bus/manager_name.h"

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

}  // namespace host
