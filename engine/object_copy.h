#pragma once
// A copy of a scene object and everything under it, as a list copies its
// item template: name, tag, layer, active flag, local placement, children
// and the components of the engine's own types with their settings.
// Components of other types (script components, widgets) are left out;
// listeners added at run time are not copied.

namespace engine {

class SceneObject;
class Transform;

// Makes the copy under `parent` (nullptr: at the scene root) keeping the
// original's local placement (a UI rectangle: its anchored position), so its
// place in the world follows the new parent. Each copied component's
// creation callback runs as it is added, with its settings already in place;
// parents before children.
SceneObject& CopyObject(const SceneObject& original, Transform* parent = nullptr);

}  // namespace engine
