#pragma once
// The first scene the host starts from: "Main" (the start object),
// "GameManager" (host of the managers), "GlobalGenerator" (host of the start
// panel), a canvas tagged "UICanvas" with its scaler, holding the layer root
// tagged "UILayerRoot", which holds "StartPanel" with the text widgets
// "CountText", "FileNameText", "SpeedText" and the hidden "Slider".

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
