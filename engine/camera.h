#pragma once
// A minimal camera: only what the scripts ask of it, which camera is the
// main one.

#include <string>

#include "engine/component.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  bool isMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }
  std::string TypeName() const override { return "Camera"; }

  // The first camera, in creation order, that is flagged main, enabled and
  // on an active object; nullptr when there is none.
  static Camera* Main(const World& world);

 private:
  bool main_ = false;
};

}  // namespace engine
