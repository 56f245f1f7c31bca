#pragma once
// A headless UI canvas for tests: a world with one overlay canvas, helpers
// that put text widgets on it, and conversions between a widget's local
// points and screen pixels.

#include <memory>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace testkit {

class CanvasFixture {
 public:
  // The canvas covers `pixelWidth` x `pixelHeight` screen pixels at `scale`
  // pixels per canvas unit.
  explicit CanvasFixture(int pixelWidth = 800, int pixelHeight = 600, float scale = 1);

  engine::World& world() { return world_; }
  engine::ui::Canvas& canvas() { return *canvas_; }
  engine::SceneObject& canvasObject() { return canvas_->sceneObject(); }

  // A new object under `parent` (the canvas by default) carrying a T: its
  // rectangle `size`, pivot `pivot`, anchored at the parent's centre, upper
  // left, wrapping and truncating, the font at `fontSize`.
  template <class T>
  T& AddText(const std::string& name, engine::Vector2 size,
             std::shared_ptr<const engine::ui::Font> font, float fontSize = 20,
             engine::Vector2 pivot = {0.5f, 0.5f}, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world_.CreateObject(name, parent ? parent : &canvasObject());
    T* text = object.template AddComponent<T>();
    Place(text->rectNode(), size, pivot);
    text->SetFont(std::move(font));
    text->SetFontSize(fontSize);
    return *text;
  }

  // Frames at 1/30 s.
  void Frame(int count = 1) { world_.RunFrames(count, 1.0 / 30); }
  // A point of `node`'s local space on the screen (pixels) and back.
  engine::Vector2 LocalToScreen(const engine::ui::RectNode& node, engine::Vector2 local) const;

  static std::shared_ptr<const engine::ui::Font> BoxFont();

 private:
  static void Place(engine::ui::RectNode& node, engine::Vector2 size, engine::Vector2 pivot);

  engine::World world_;
  engine::ui::Canvas* canvas_ = nullptr;
};

}  // namespace testkit
