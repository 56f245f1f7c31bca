#include "engine/camera.h"

#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {

Camera* Camera::Main(const World& world) {
  for (Camera* camera : world.FindComponents<Camera>()) {
    if (camera->isMain() && camera->enabled() && camera->sceneObject().activeInHierarchy()) {
      return camera;
    }
  }
  return nullptr;
}

}  // namespace engine
