#pragma once
// Instantiating an object template: the objects it describes, with their
// components, made in the world.
//
// A template's component is {"type": T, ...fields}; the types and their
// fields (all optional):
//   "Button"        -
//   "RectNode"      "offsetMin": [x, y], "offsetMax": [x, y]
//   "Text"          "text": string
//   "Slider"        "min", "max", "value": numbers
//   "CanvasScaler"  "matchWidthOrHeight": number
//   "AudioSource"   "loop": bool
// An unknown type, or fields of the wrong kind, give one warning and that
// component is left out; the rest of the tree is still made.

#include <span>
#include <string_view>

#include "engine/asset.h"

namespace engine {

class SceneObject;
class Transform;
class World;

struct ComponentType {
  std::string_view type;
  // Adds the component to `object` from the component's JSON description;
  // throws for fields of the wrong kind.
  void (*add)(SceneObject& object, std::string_view json);
};
// Every type a template may name.
std::span<const ComponentType> ComponentTypes();

// Makes the tree under `parent` (nullptr: at the scene root) and returns
// its root object. Each component's creation callback runs as it is added,
// parents before children.
SceneObject& Instantiate(World& world, const ObjectTemplate& objectTemplate,
                         Transform* parent = nullptr);

}  // namespace engine
