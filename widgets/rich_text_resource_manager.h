#pragma once
// The pool of child image objects shared by every RichText, and its sprite
// source: sprites come from the world's sprite registry by name, at once
// (an empty or unknown name gives none). One instance per process, made on
// first use and never destroyed; main thread only. Entries are weak: a
// destroyed object (its widget or its world gone) is dropped when met.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/lazy_singleton.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"

namespace widgets {

enum class RichTextResourceType { Image = 0, ImageFrameAnimation = 1 };

// The layer UI objects are put on.
inline constexpr int kUiLayer = 5;

class RichTextResourceManager : public base::LazySingleton<RichTextResourceManager> {
 public:
  using SpritePtr = std::shared_ptr<engine::ui::Sprite>;

  // An active object of that kind in `world`: the pool's latest live one,
  // else a new one.
  engine::SceneObject* GetPoolObject(engine::World& world, RichTextResourceType kind);
  // Pools the object (once) and deactivates it; a frame animation on it
  // stops and lets go of its frames.
  void SetPoolObject(RichTextResourceType kind, engine::SceneObject& object);
  engine::SceneObject* CreatePoolObject(engine::World& world, RichTextResourceType kind);
  // On the UI layer, no sprite, opaque white, not a raycast target.
  engine::SceneObject& CreateImage(engine::World& world);
  engine::SceneObject& CreateImageFrameAnimation(engine::World& world);

  void SetSprite(const std::string& name, engine::ui::Image& image);
  // Calls back once all have arrived, sprite k at index k (none for a name
  // the registry lacks).
  void LoadSprite(engine::World& world, const std::vector<std::string>& names,
                  std::function<void(std::vector<SpritePtr>)> callback);
  void LoadSprite(engine::World& world, const std::string& name,
                  const std::function<void(SpritePtr)>& callback);

  // Objects this pool has made, for tests and statistics.
  long createdCount() const { return created_; }
  std::size_t pooledCount(RichTextResourceType kind) const;

 private:
  std::map<RichTextResourceType, std::vector<engine::Handle<engine::SceneObject>>> typeGoDic_;
  long created_ = 0;
};

}  // namespace widgets
