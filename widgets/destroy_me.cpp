#include "widgets/destroy_me.h"

#include "engine/world.h"

namespace widgets {

void destroyMe::Update() {
  timer += static_cast<float>(world().deltaTime());
  if (timer >= deathtimer) world().Destroy(sceneObject());
}

}  // namespace widgets
