#include "engine/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/world.h"

namespace engine {

// --- Component ------------------------------------------------------------

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

std::string Component::ToString() const { return object_->name() + " (" + TypeName() + ")"; }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler returns memory from malloc, so the deleter is std::free. On failure the mangled
  // name is returned instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

RoutineHandle Component::StartRoutine(RoutineResume resume) {
  return world().StartRoutine(*this, std::move(resume));
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return StartRoutine(AsResume(std::move(routine)));
}

void Component::StopAllRoutines() { world().StopRoutines(*this); }

namespace {

// Game time is a sum of frame steps; a call is due once the sum comes within
// this of its due time.
constexpr double kDueTolerance = 1e-9;

Routine Repeat(Component& owner, std::function<void()> call, double delay, double interval) {
  World& world = owner.world();
  double due = world.time() + std::max(delay, 0.0);
  for (bool first = true;; first = false) {
    // After the first call, wait at least for the next frame.
    if (!first || world.time() < due - kDueTolerance) {
      co_yield Wait::Until([&world, due] { return world.time() >= due - kDueTolerance; });
    }
    try {
      call();
    } catch (const std::exception& error) {
      world.log().Error(owner.ToString() + " repeated call: " + error.what());
    } catch (...) {
      world.log().Error(owner.ToString() + " repeated call: unknown exception");
    }
    due += interval;
  }
}

}  // namespace

RoutineHandle Component::InvokeRepeating(std::function<void()> call, double delay,
                                         double interval) {
  if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(delay) || !call) {
    world().log().Error("InvokeRepeating: " + ToString() +
                        " needs a call, a finite delay and a positive, finite interval");
    return {};
  }
  std::erase_if(repeating_, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  RoutineHandle handle = StartRoutine(Repeat(*this, std::move(call), delay, interval));
  repeating_.push_back(handle);
  return handle;
}

void Component::CancelInvoke() {
  for (const RoutineHandle& handle : std::exchange(repeating_, {})) handle.Stop();
}

// --- Transform ------------------------------------------------------------

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// The walk starts at the parent, so a transform is not its own child; SetParent tests that case
// separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* parent) {
  if (parent == parent_) return true;
  if (parent != nullptr) {
    const char* refusal = nullptr;
    if (!parent->IsAlive() || parent->object_.destroying_) {
      refusal = "a destroyed parent";
    } else if (&parent->object_.world() != &object_.world()) {
      refusal = "a parent in another world";
    } else if (parent == this || parent->IsChildOf(*this)) {
      refusal = "itself or one of its descendants as parent";
    }
    if (refusal != nullptr) {
      object_.world().log().Error("SetParent: " + object_.name() + " cannot take " + refusal);
      return false;
    }
  }
  // Nothing is changed before this point, so a refusal leaves the old parent in place.
  Detach();
  parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(this);
  return true;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (!worldPositionStays) return SetParent(parent);
  const Vector3 world = position();
  const Vector3 scale = lossyScale();
  if (!SetParent(parent)) return false;
  const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3::One();
  auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                 divide(scale.z, parentScale.z)};
  SetPosition(world);
  return true;
}

Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
    scale = {scale.x * at->localScale_.x, scale.y * at->localScale_.y, scale.z * at->localScale_.z};
  }
  return scale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 scale = lossyScale();
  const Vector3 origin = position();
  return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, origin.z + local.z * scale.z};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Vector3 scale = lossyScale();
  const Vector3 origin = position();
  auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {divide(world.x - origin.x, scale.x), divide(world.y - origin.y, scale.y),
          divide(world.z - origin.z, scale.z)};
}

Vector3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

void Transform::Detach() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

// With "Arm/Hand" the first pass matches Arm and leaves "Hand"; the second finds no slash, takes
// the whole rest as the name and ends the loop. The walk does not go back: if the first Arm has no
// Hand, a second Arm is not tried and the result is nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (at != nullptr) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : at->children_) {
      if (child->object_.name() == name) {
        next = child;
        break;
      }
    }
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

std::string Transform::ToString() const { return object_.name(); }

// --- SceneObject ----------------------------------------------------------

SceneObject::SceneObject(Key, World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
    if (!at->sceneObject().active_) return false;
  }
  return true;
}

SceneObject* SceneObject::parent() const {
  return transform_.parent() ? &transform_.parent()->sceneObject() : nullptr;
}

bool SceneObject::CanAddComponent() const {
  if (IsAlive() && !destroying_) return true;
  world_.log().Error("AddComponent: " + name_ + " is being destroyed");
  return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component,
                         const std::function<void(Component&)>& beforeCreation) {
  Component& added = *component;
  added.object_ = this;
  components_.push_back(std::move(component));
  world_.Register(added);
  world_.Guarded(added, "creation hook", [&] { beforeCreation(added); });
  if (!added.IsAlive()) return;
  world_.Guarded(added, "Awake", [&] { added.Awake(); });
  added.awake_ = true;
}

}  // namespace engine
