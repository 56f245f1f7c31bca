#pragma once
// The first scene the host starts from: the start object, the host of the
// managers (which also carries the music's audio source), the host of the
// start panel, a tagged canvas with its scaler, holding the tagged layer
// root, which holds the start panel with three text widgets and a hidden
// slider. FirstScene names them all.

#include "host/bus/first_scene_names.h"

namespace engine {
class World;
}

namespace host {

// Builds the scene's objects; nothing starts yet.
void BuildFirstScene(engine::World& world);
// Puts the start component on "Main": the host starts at the next frame.
// False when there is no "Main" object.
bool AddStartComponent(engine::World& world);

}  // namespace host
