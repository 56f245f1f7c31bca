#include "widgets/rich_text_resource_manager.h"

#include <algorithm>

#include "engine/world.h"
#include "widgets/image_frame_animation.h"

namespace widgets {

using engine::Handle;
using engine::SceneObject;

SceneObject* RichTextResourceManager::GetPoolObject(engine::World& world,
                                                    RichTextResourceType kind) {
  auto& pool = typeGoDic_[kind];
  for (std::size_t i = pool.size(); i-- > 0;) {
    SceneObject* object = pool[i].get();
    if (object == nullptr) {
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (&object->world() != &world) continue;  // another world's object stays
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    object->SetActive(true);
    return object;
  }
  return CreatePoolObject(world, kind);
}

void RichTextResourceManager::SetPoolObject(RichTextResourceType kind, SceneObject& object) {
  auto& pool = typeGoDic_[kind];
  const Handle<SceneObject> handle(&object);
  if (std::find(pool.begin(), pool.end(), handle) == pool.end()) pool.push_back(handle);
  if (auto* animation = object.GetComponent<ImageFrameAnimation>()) animation->Clear();
  object.SetActive(false);
}

SceneObject* RichTextResourceManager::CreatePoolObject(engine::World& world,
                                                       RichTextResourceType kind) {
  switch (kind) {
    case RichTextResourceType::Image:
      return &CreateImage(world);
    case RichTextResourceType::ImageFrameAnimation:
      return &CreateImageFrameAnimation(world);
  }
  return nullptr;
}

SceneObject& RichTextResourceManager::CreateImage(engine::World& world) {
  SceneObject& object = world.CreateObject("Image");
  object.SetLayer(kUiLayer);
  auto* image = object.AddComponent<engine::ui::Image>();
  image->SetColor(engine::ui::Color::White());
  image->SetRaycastTarget(false);  // clicks go to the text beneath
  ++created_;
  return object;
}

SceneObject& RichTextResourceManager::CreateImageFrameAnimation(engine::World& world) {
  SceneObject& object = CreateImage(world);
  object.AddComponent<ImageFrameAnimation>();
  return object;
}

void RichTextResourceManager::SetSprite(const std::string& name, engine::ui::Image& image) {
  const Handle<engine::ui::Image> target(&image);
  LoadSprite(image.world(), name, [target](SpritePtr sprite) {
    if (target) target->SetSprite(std::move(sprite));
  });
}

void RichTextResourceManager::LoadSprite(engine::World& world,
                                         const std::vector<std::string>& names,
                                         std::function<void(std::vector<SpritePtr>)> callback) {
  auto sprites = std::make_shared<std::vector<SpritePtr>>(names.size());
  auto arrived = std::make_shared<std::size_t>(0);
  const std::size_t wanted = names.size();
  for (std::size_t k = 0; k < names.size(); ++k) {
    LoadSprite(world, names[k], [=](SpritePtr sprite) {
      (*sprites)[k] = std::move(sprite);
      if (++*arrived == wanted && callback) callback(*sprites);
    });
  }
}

void RichTextResourceManager::LoadSprite(engine::World& world, const std::string& name,
                                         const std::function<void(SpritePtr)>& callback) {
  if (callback) callback(world.sprites().Find(name));
}

std::size_t RichTextResourceManager::pooledCount(RichTextResourceType kind) const {
  const auto found = typeGoDic_.find(kind);
  if (found == typeGoDic_.end()) return 0;
  return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                [](const auto& handle) { return bool(handle); }));
}

}  // namespace widgets
