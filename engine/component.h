#pragma once
// A component: behaviour attached to a scene object. Subclasses override the
// callbacks they need; the world calls them (each inside a catch that logs).

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
 public:
  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  // A disabled component gets no start, fixed, per-frame or late callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsStarted() const { return started_; }

  // "<object name> (<class name>)".
  std::string ToString() const override;
  // The class name, for log lines; defaults to the demangled C++ type.
  virtual std::string TypeName() const;

  // Starts a routine owned by this component (it ends when this component is
  // destroyed); its first step runs inside this call.
  RoutineHandle StartRoutine(RoutineResume resume);
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // Calls `call` once `delay` seconds of game time have passed (inside this
  // call when the delay is 0 or less), then again each time `interval` more
  // seconds have passed: every call is due an interval after the previous
  // due time (so late frames do not shift the schedule), and at most one
  // call runs per frame, among the frame's routines. A throwing call is
  // logged and the repetition goes on. It ends with this component, with
  // CancelInvoke or StopAllRoutines. An interval that is not a positive,
  // finite number is refused with an error line (an empty handle).
  RoutineHandle InvokeRepeating(std::function<void()> call, double delay, double interval);
  // Ends every repetition InvokeRepeating started on this component.
  void CancelInvoke();

 protected:
  Component() = default;

  // Creation callback: inside the add, once the component is attached.
  virtual void Awake() {}
  // First frame after the add (while enabled and active), before any other
  // frame callback of this component.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Destruction callback; the component is still alive while it runs.
  virtual void OnDestroy() {}
  // Quit, focus and pause reach every live component whose creation callback
  // ran, started or not: a quit in the first frame still tells everyone.
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  std::vector<RoutineHandle> repeating_;
  std::int64_t createdFrame_ = 0;
  bool enabled_ = true;
  bool awake_ = false;  // the creation callback has run
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace engine
