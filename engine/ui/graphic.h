#pragma once
// Drawable UI components and the canvas they draw on.
//
// A graphic keeps a mesh in its local space (origin at its rectangle's
// pivot). Marking it dirty queues it with the world; once a frame, after the
// late-frame callbacks, the world rebuilds each queued graphic once: the
// graphic fills a mesh builder, then the mesh effects on its object edit it
// in component order.
//
// The canvas is the root of a UI tree: an overlay on the screen whose
// rectangle is the screen's pixel size divided by its scale factor, so a
// screen pixel divided by the scale factor is a canvas unit. World space is
// canvas units with the origin at the canvas's lower-left corner.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/geometry.h"
#include "engine/ui/mesh_builder.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Canvas;
class MeshEffect;

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The object's rectangle; one is added at first need when it has none.
  RectNode& rectNode() const;
  // The nearest canvas above (or on) this object, or nullptr.
  Canvas* canvas() const;

  // Queues a rebuild for this frame's canvas step.
  virtual void SetVerticesDirty();
  void SetAllDirty() { SetVerticesDirty(); }
  // Fills the mesh now (what the canvas step calls for a dirty graphic).
  void RebuildMesh();
  const Mesh& mesh() const { return mesh_; }

 protected:
  void Awake() override;
  // Fills the builder; by default a quad over the rectangle in the colour.
  virtual void OnPopulateMesh(MeshBuilder& builder);

 private:
  friend class CanvasUpdateRegistry;
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  bool queued_ = false;
  Mesh mesh_;
  MeshBuilder builder_;
};

// Edits the mesh of the graphic on its object before it is drawn.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(MeshBuilder& builder) = 0;

 protected:
  // Adding an effect redraws the graphic.
  void Awake() override;
};

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // The rectangle takes the sprite's pixel size (nothing without a sprite).
  void SetNativeSize();
  std::string TypeName() const override { return "Image"; }

 private:
  std::shared_ptr<Sprite> sprite_;
};

class Canvas : public Component {
 public:
  // The screen in pixels; the canvas is that divided by the scale factor.
  void SetPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float scaleFactor() const { return scaleFactor_; }
  // Positive and finite; anything else is refused.
  void SetScaleFactor(float factor);
  bool pixelPerfect() const { return pixelPerfect_; }
  void SetPixelPerfect(bool snap) { pixelPerfect_ = snap; }
  // A screen point (pixels, origin lower left) in canvas units.
  Vector2 ScreenToCanvas(Vector2 screen) const {
    return {screen.x / scaleFactor_, screen.y / scaleFactor_};
  }
  std::string TypeName() const override { return "Canvas"; }

 protected:
  void Awake() override;

 private:
  void Place();
  int pixelWidth_ = 0;  // the screen's, until set
  int pixelHeight_ = 0;
  float scaleFactor_ = 1;
  bool pixelPerfect_ = false;
};

// The graphics waiting for this frame's rebuild, in the order marked.
class CanvasUpdateRegistry {
 public:
  void Queue(Graphic& graphic);
  // Hands out the queue and starts a new one; graphics marked while these
  // rebuild wait for the next frame.
  std::vector<Handle<Graphic>> Take();
  static void Rebuild(Graphic& graphic);
  std::size_t pending() const { return queue_.size(); }

 private:
  std::vector<Handle<Graphic>> queue_;
};

// A point of the screen (pixels) in `node`'s local space, through the
// overlay canvas above it; nullopt without a canvas.
std::optional<Vector2> ScreenPointToLocal(const RectNode& node, Vector2 screen);

}  // namespace engine::ui
