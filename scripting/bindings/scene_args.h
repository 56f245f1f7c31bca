#pragma once
// Argument readers the host's binders share.
#include "engine/scene_object.h"
#include "scripting/binding.h"

namespace scripting {

// A scene object from a SceneObject or a Transform argument; nil raises.
engine::SceneObject* SceneObjectArg(const CallContext& c, int i);

}  // namespace scripting
