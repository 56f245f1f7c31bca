#include "widgets/destroy.h"

#include "engine/world.h"

namespace widgets {

void Destroy::DestroyParent() {
  if (engine::SceneObject* parent = sceneObject().parent()) world().Destroy(*parent);
}

void Destroy::DestroySelf() { world().Destroy(sceneObject()); }

}  // namespace widgets
