#pragma once
// The world: every scene object and component of one executable (or one
// test), the frame loop, routines, game time, the log and the settings.
//
// A frame runs, in this order: fixed steps; pending starts; bridge messages
// posted before the frame; per-frame
// callbacks (creation order); routines waiting on the next frame, seconds or
// an operation; late-frame callbacks; end-of-frame routines; deferred
// destroys. Main thread only, except RequestStop and the log.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/message_bridge.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/screen.h"

namespace base {
class MonotonicClock;
}

namespace engine {

namespace ui {
class CanvasUpdateRegistry;
class SpriteRegistry;
}  // namespace ui

class World {
 public:
  World();
  ~World();  // destroys every object, running their destruction callbacks
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Objects -----------------------------------------------------------
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // The first active object (in creation order) with that name / tag.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Live objects without a parent, in creation order.
  std::vector<SceneObject*> RootObjects() const;
  // Every live component of type T, in creation order.
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    for (Component* component : components_) {
      if (!component->IsAlive()) continue;
      if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
  }

  // At the end of the current frame (the next one when called between
  // frames), in request order. Children go with their parent.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // At once: the object's components in reverse order of addition, then its
  // children from the last; every handle to them reads absent afterwards.
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);
  void DestroyAll();

  // --- Frames ------------------------------------------------------------
  void RunFrame(double dt);
  void RunFrames(int count, double dt);
  // Runs frames in real time at the screen's target frame rate (re-read
  // every frame) until RequestStop or, when maxFrames > 0, that many frames.
  // Returns the number of frames run.
  std::int64_t RunRealTime(std::int64_t maxFrames = 0);
  void SetClock(const base::MonotonicClock& clock) { clock_ = &clock; }
  // Safe from a signal handler and from any thread.
  void RequestStop() noexcept { stopRequested_.store(true, std::memory_order_relaxed); }
  bool IsStopRequested() const noexcept { return stopRequested_.load(std::memory_order_relaxed); }

  // Game time: the sum of the dt of every frame run so far.
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  // Frames run so far; the current frame's number inside a frame.
  std::int64_t frameCount() const { return frame_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  // 0 or less: no fixed steps.
  void SetFixedDeltaTime(double step) { fixedDeltaTime_ = step; }

  // --- Life-cycle notifications (every live component, creation order) ---
  // Playing ends as soon as the quit starts, before the components hear of it.
  void NotifyQuit();
  bool isPlaying() const { return playing_; }
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);

  // --- Routines ----------------------------------------------------------
  RoutineHandle StartRoutine(Component& owner, RoutineResume resume);
  void StopRoutines(const Component& owner);

  // --- Services ----------------------------------------------------------
  Log& log() { return log_; }
  // Messages from the phone's side to the scene's objects.
  MessageBridge& messages() { return messages_; }
  Screen& screen() { return screen_; }
  Input& input() { return input_; }
  Preferences& preferences() { return preferences_; }
  // The built-in resources (none until a package is opened).
  Resources& resources() { return resources_; }
  // Where audio sources report plays, stops and ends; silent by default (an
  // empty sink). Main thread.
  void SetAudioSink(AudioSink sink) { audioSink_ = std::move(sink); }
  void EmitAudio(const AudioEvent& event) {
    if (audioSink_) audioSink_(event);
  }
  // The UI graphics waiting for this frame's canvas rebuild.
  ui::CanvasUpdateRegistry& canvasUpdates() { return *canvasUpdates_; }
  // Sprites by name, where UI widgets look them up.
  ui::SpriteRegistry& sprites() { return *sprites_; }
  Reachability reachability() const { return reachability_; }
  void SetReachability(Reachability reachability) { reachability_ = reachability; }
  // Asks to free assets nothing uses any more: the ones kept after their
  // package was unloaded without them (the stand-in cannot tell whether
  // they are still in use, so they stay until this call).
  void UnloadUnusedAssets() {
    ++unloadRequests_;
    releasedAssets_.clear();
  }
  void KeepReleasedAsset(std::shared_ptr<const void> asset) {
    releasedAssets_.push_back(std::move(asset));
  }
  int unloadRequests() const { return unloadRequests_; }

 private:
  friend class SceneObject;
  friend class RoutineHandle;
  friend class RoutineState;

  void Register(Component& component);
  std::vector<SceneObject*> ActiveObjects(bool (*match)(const SceneObject&, std::string_view),
                                          std::string_view key, bool firstOnly) const;
  template <class F>
  void Guarded(const Object& subject, std::string_view callback, F&& body) noexcept;
  void ReportFailure(const Object& subject, std::string_view callback,
                     std::string_view what) noexcept;
  template <class F>
  void ForEachRunnable(F&& callback);
  template <class F>
  void ForEachLive(F&& callback);

  void RunFixedSteps(double dt);
  void RunPendingStarts();
  void RunRoutines(bool endOfFrame);
  void RunCanvasRebuild();
  void RunDeferredDestroys();
  void DestroyTree(SceneObject& object);
  void Resume(RoutineState& routine);
  bool IsConditionMet(RoutineState& routine);
  void FreeDead();
  void FreeDeadIfSafe();

  Log log_;
  MessageBridge messages_{*this};
  Screen screen_;
  Input input_;
  Preferences preferences_;
  Resources resources_;
  AudioSink audioSink_;
  Reachability reachability_ = Reachability::kViaLocalAreaNetwork;
  int unloadRequests_ = 0;
  std::vector<std::shared_ptr<const void>> releasedAssets_;
  std::unique_ptr<ui::CanvasUpdateRegistry> canvasUpdates_;
  std::unique_ptr<ui::SpriteRegistry> sprites_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Component*> components_;                 // creation order
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Object>> pendingDestroys_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool hasDead_ = false;
  bool inFrame_ = false;
  bool playing_ = true;
  int callbackDepth_ = 0;  // dead objects are freed only when nothing runs

  double time_ = 0;
  double deltaTime_ = 0;
  double fixedDeltaTime_ = 0.02;
  double fixedAccumulated_ = 0;
  std::int64_t frame_ = 0;
  std::uint64_t phase_ = 0;

  const base::MonotonicClock* clock_ = nullptr;
  std::atomic<bool> stopRequested_{false};
};

// Runs one callback; whatever it throws becomes one error line.
template <class F>
void World::Guarded(const Object& subject, std::string_view callback, F&& body) noexcept {
  ++callbackDepth_;
  try {
    body();
  } catch (const std::exception& error) {
    ReportFailure(subject, callback, error.what());
  } catch (...) {
    ReportFailure(subject, callback, "unknown exception");
  }
  --callbackDepth_;
}

}  // namespace engine
