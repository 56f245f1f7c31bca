#pragma once
// A scroll view on an overlay canvas for tests: the viewport at the
// canvas's centre with an image that catches the pointer, the content
// anchored and pivoted at the viewport's top-left corner, a raycaster on the
// canvas and an input module in the scene.

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/world.h"

namespace testkit {

struct ScrollRig {
  ScrollRig(engine::World& world, engine::Vector2 viewSize, engine::Vector2 contentSize,
            int pixelWidth = 1000, int pixelHeight = 1000);

  engine::World& world;
  engine::ui::Canvas& canvas;
  engine::ui::ScrollView& view;
  engine::ui::RectNode& content;
  engine::ui::InputModule& inputModule;
  engine::ui::PointerDriver pointer;
};

}  // namespace testkit
