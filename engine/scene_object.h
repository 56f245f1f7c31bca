#pragma once
// Scene objects and their transforms (their place in the hierarchy and
// their placement relative to the parent).

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/vector.h"

namespace engine {

class SceneObject;
class World;

class Transform : public Object {
 public:
  SceneObject& sceneObject() const { return object_; }
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }

  // Moves this transform under `parent` (nullptr: to the scene root) as its
  // last child. The local placement stays as it was (so the placement in
  // the world follows the new parent). Refuses, with an error line, a
  // parent in another world, a destroyed one (or one being destroyed), or
  // this transform itself or one of its descendants.
  bool SetParent(Transform* parent);
  // The same; with `worldPositionStays` the placement in the world stays
  // instead (the local position and scale are recomputed for the new
  // parent).
  bool SetParent(Transform* parent, bool worldPositionStays);

  // Placement relative to the parent (to the world for a root object):
  // position, rotation as Euler angles in degrees, scale. A new transform
  // sits at zero, unrotated, at scale one.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
  const Vector3& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Vector3& eulerDegrees) { localRotation_ = eulerDegrees; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale) { localScale_ = scale; }

  bool IsChildOf(const Transform& ancestor) const;

  // Placement in the world, through every ancestor's position and scale
  // (rotation is not composed: the stand-in's UI never rotates).
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Vector3 lossyScale() const;
  // A world point in this transform's local space, and back.
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformPoint(const Vector3& local) const;

  // The descendant named by `path`: names joined by "/" walk down one level
  // each, first match in child order. Inactive children are found too.
  Transform* Find(std::string_view path) const;

  std::string ToString() const override;

 private:
  friend class SceneObject;
  friend class World;
  explicit Transform(SceneObject& object) : object_(object) {}
  void Detach();

  SceneObject& object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Vector3 localRotation_;
  Vector3 localScale_ = Vector3::One();
};

class SceneObject : public Object {
  struct Key {};  // only the world makes scene objects

 public:
  static constexpr std::string_view kUntagged = "Untagged";

  SceneObject(Key, World& world, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool activeSelf() const { return active_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const;
  void SetActive(bool active) { active_ = active; }
  // Marks the object to survive scene loads. The stand-in loads no scenes
  // after the first, so the mark is only recorded.
  void DontDestroyOnLoad() { keepOnLoad_ = true; }
  bool keepsOnLoad() const { return keepOnLoad_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  SceneObject* parent() const;

  // Constructs a T from `args`, attaches it and runs its creation callback
  // before returning. nullptr (and an error line) when this object is being
  // destroyed. The pointer is valid until the component is destroyed; keep a
  // Handle beyond the current call.
  template <std::derived_from<Component> T, class... Args>
  T* AddComponent(Args&&... args) {
    return AddComponentWithHook<T>([](T&) {}, std::forward<Args>(args)...);
  }
  // The same, running `beforeCreation(component)` once the component is
  // attached and just before its creation callback (so a registry can know
  // the component before the component's own code runs).
  template <std::derived_from<Component> T, class Hook, class... Args>
  T* AddComponentWithHook(Hook&& beforeCreation, Args&&... args) {
    if (!CanAddComponent()) return nullptr;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component), [&](Component&) { beforeCreation(*added); });
    return added;
  }

  // The first live component of type T in the order added, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (!component->IsAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  // Every live component of type T in the order added.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : components_) {
      if (!component->IsAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
    }
    return matches;
  }

  std::string ToString() const override { return name_; }

 private:
  friend class World;
  friend class Transform;
  bool CanAddComponent() const;
  void Attach(std::unique_ptr<Component> component,
              const std::function<void(Component&)>& beforeCreation);

  World& world_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool active_ = true;
  bool keepOnLoad_ = false;
  bool destroying_ = false;
  Transform transform_;
  // In the order added; destroyed ones stay until the world frees them at a
  // safe point.
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
