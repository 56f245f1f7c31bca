#include "engine/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "base/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

// Game time is a sum of frame steps; a wait is due once the sum comes within
// this of its target, so a 0.1 s wait at 1/30 s frames always takes 3 frames.
constexpr double kTimeTolerance = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

// The shared state of one routine. The world's list keeps it alive, while a RoutineHandle has to
// lock its reference and treats a missing state as not running.
class RoutineState {
 public:
  RoutineState(Component& owner, RoutineResume resume)
      : owner(owner), ownerKey(&owner), resume(std::move(resume)) {}

  // Safe to repeat: only the first call completes the operation. While a step is running, `resume`
  // is left alone, since clearing it would destroy the callable in the middle of its own call;
  // World::Resume clears it afterwards.
  void Finish() {
    if (finished) return;
    finished = true;
    if (!running) resume = nullptr;
    completion->Complete();
  }

  Handle<Component> owner;
  const Component* ownerKey;  // identity only; never dereferenced
  RoutineResume resume;
  Wait wait = Wait::NextFrame();
  std::int64_t waitFrame = 0;
  std::uint64_t waitPhase = 0;
  double due = 0;
  bool running = false;
  bool finished = false;
  std::shared_ptr<AsyncOperation> completion = std::make_shared<AsyncOperation>();
};

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished;
}

void RoutineHandle::Stop() const {
  if (auto state = state_.lock()) state->Finish();
}

Wait Routine::Resume() {
  if (!handle_ || handle_.done()) return Wait::Done();
  handle_.resume();
  // The exchange empties the stored error, so it is thrown only once.
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  return handle_.done() ? Wait::Done() : handle_.promise().next;
}

// Copies of the returned callable share one Routine, so they all continue from the same position.
RoutineResume AsResume(Routine routine) {
  auto shared = std::make_shared<Routine>(std::move(routine));
  return [shared] { return shared->Resume(); };
}

// --- World ----------------------------------------------------------------

World::World()
    : preferences_(log_),
      resources_(log_),
      canvasUpdates_(std::make_unique<ui::CanvasUpdateRegistry>()),
      sprites_(std::make_unique<ui::SpriteRegistry>()) {}

World::~World() {
  // Destruction callbacks may create objects; give those a few rounds too.
  for (int round = 0; round < 4 && !RootObjects().empty(); ++round) DestroyAll();
  // By index: a routine's teardown may start another.
  for (std::size_t i = 0; i < routines_.size(); ++i) routines_[i]->Finish();
  FreeDead();
}

void World::ReportFailure(const Object& subject, std::string_view callback,
                          std::string_view what) noexcept {
  try {
    log_.Error(subject.ToString() + " " + std::string(callback) + ": " + std::string(what));
  } catch (...) {
    // Out of memory while reporting: nothing sensible is left to do.
  }
}

// If SetParent refuses the parent, for example because it is being destroyed, the object still
// exists and stays at the root. The returned reference survives growth of objects_, which holds
// pointers.
SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(SceneObject::Key{}, *this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent != nullptr) object.transform().SetParent(&parent->transform());
  return object;
}

std::vector<SceneObject*> World::ActiveObjects(bool (*match)(const SceneObject&, std::string_view),
                                               std::string_view key, bool firstOnly) const {
  std::vector<SceneObject*> found;
  for (const auto& object : objects_) {
    // The cheap tests come first, as activeInHierarchy walks up all the ancestors. Matches come
    // out in creation order.
    if (object->IsAlive() && match(*object, key) && object->activeInHierarchy()) {
      found.push_back(object.get());
      if (firstOnly) break;
    }
  }
  return found;
}

namespace {
bool NameIs(const SceneObject& object, std::string_view name) { return object.name() == name; }
bool TagIs(const SceneObject& object, std::string_view tag) { return object.tag() == tag; }
SceneObject* FirstOf(const std::vector<SceneObject*>& objects) {
  return objects.empty() ? nullptr : objects.front();
}
}  // namespace

SceneObject* World::Find(std::string_view name) const {
  return FirstOf(ActiveObjects(NameIs, name, /*firstOnly=*/true));
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  return FirstOf(ActiveObjects(TagIs, tag, /*firstOnly=*/true));
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  return ActiveObjects(TagIs, tag, /*firstOnly=*/false);
}

std::vector<SceneObject*> World::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_) {
    if (object->IsAlive() && object->parent() == nullptr) roots.push_back(object.get());
  }
  return roots;
}

// Only queues a handle; RunDeferredDestroys does the work at the end of a frame. Queuing the same
// target twice is harmless.
void World::Destroy(SceneObject& object) { pendingDestroys_.emplace_back(&object); }
void World::Destroy(Component& component) { pendingDestroys_.emplace_back(&component); }

// The component counts as alive during OnDestroy and is marked dead only after it. destroying_
// makes a nested call for the same component return at once, and also makes StartRoutine refuse
// it. The memory stays until a later FreeDead.
void World::DestroyImmediate(Component& component) {
  if (!component.IsAlive() || component.destroying_) return;
  component.destroying_ = true;
  StopRoutines(component);
  Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
  StopRoutines(component);  // any it started on its way out
  component.MarkDead();
  hasDead_ = true;
}

void World::DestroyImmediate(SceneObject& object) {
  DestroyTree(object);
  FreeDeadIfSafe();
}

// Components go first, last added first, then the children in reverse order, then the object
// itself. Each child's Detach erases it from the live child list, which is another reason to walk
// a copy.
void World::DestroyTree(SceneObject& object) {
  if (!object.IsAlive() || object.destroying_) return;
  object.destroying_ = true;
  // No component can be added while destroying_, so indices stay valid.
  for (std::size_t i = object.components_.size(); i-- > 0;) {
    DestroyImmediate(*object.components_[i]);
  }
  // A copy: a child already on its way out stays listed until it finishes.
  std::vector<Transform*> children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyTree((*it)->sceneObject());
  object.transform().Detach();
  object.transform().MarkDead();
  object.MarkDead();
  hasDead_ = true;
}

// RootObjects returns a copy, so the loop is unaffected by objects that callbacks create. A root
// already destroyed by an earlier root's callback is skipped in DestroyTree, and freeing waits
// until the loop is over.
void World::DestroyAll() {
  for (SceneObject* root : RootObjects()) DestroyTree(*root);
  FreeDeadIfSafe();
}

// createdFrame_ holds back Start: a component added during frame 5 starts in frame 6 at the
// earliest, while one added before the first frame, at frame 0, can start in frame 1.
void World::Register(Component& component) {
  component.createdFrame_ = frame_;
  components_.push_back(&component);
  pendingStarts_.emplace_back(&component);
}

// --- Frames ---------------------------------------------------------------

void World::RunFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) RunFrame(dt);
}

void World::RunFrame(double dt) {
  if (!(dt >= 0) || !std::isfinite(dt)) {
    throw std::invalid_argument("frame step must be a finite, non-negative number of seconds");
  }
  if (inFrame_) throw std::logic_error("RunFrame called from inside a frame");
  inFrame_ = true;
  ++frame_;
  deltaTime_ = dt;
  time_ += dt;
  input_.BeginFrame();

  RunFixedSteps(dt);
  RunPendingStarts();
  messages_.DeliverPending();
  ForEachRunnable([this](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
  RunRoutines(/*endOfFrame=*/false);
  ForEachRunnable([this](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
  RunCanvasRebuild();
  RunRoutines(/*endOfFrame=*/true);
  RunDeferredDestroys();
  input_.EndFrame();

  inFrame_ = false;
  FreeDeadIfSafe();
}

void World::RunCanvasRebuild() {
  for (const Handle<ui::Graphic>& graphic : canvasUpdates_->Take()) {
    if (!graphic) continue;
    Guarded(*graphic, "RebuildMesh", [&] { ui::CanvasUpdateRegistry::Rebuild(*graphic); });
  }
}

template <class F>
void World::ForEachRunnable(F&& callback) {
  // Components added meanwhile have not started, so the snapshot misses none.
  const std::size_t count = components_.size();
  // Indexing is needed because a callback may add a component and make the vector reallocate. The
  // conditions are tested right before each call, so a component disabled or destroyed earlier in
  // the pass is skipped.
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *components_[i];
    if (!component.started_ || !component.enabled_ || !component.IsAlive()) continue;
    if (!component.object_->activeInHierarchy()) continue;
    callback(component);
  }
}

template <class F>
void World::ForEachLive(F&& callback) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *components_[i];
    if (component.awake_ && component.IsAlive()) callback(component);
  }
}

// Carries the unused time over to the next frame. With a fixed step of 0.02 s, a 0.05 s frame runs
// two steps and keeps 0.01; the next such frame has 0.06 and runs three. A fixed step of zero or
// less turns these updates off.
void World::RunFixedSteps(double dt) {
  if (fixedDeltaTime_ <= 0) return;
  fixedAccumulated_ += dt;
  int steps = 0;
  while (fixedAccumulated_ >= fixedDeltaTime_ - kTimeTolerance) {
    // The ninth pass stops here, after eight steps. A 1 s frame at 0.02 s steps runs eight and
    // drops the other 0.84 s.
    if (steps++ == kMaxFixedStepsPerFrame) {
      fixedAccumulated_ = 0;  // far behind: drop the backlog
      break;
    }
    ForEachRunnable([this](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
    fixedAccumulated_ -= fixedDeltaTime_;
  }
}

void World::RunPendingStarts() {
  std::vector<Handle<Component>> pending;
  // Start callbacks may register more components; the swap sends those to an empty list instead of
  // the one being walked.
  pending.swap(pendingStarts_);
  std::vector<Handle<Component>> waiting;
  for (const Handle<Component>& handle : pending) {
    Component* component = handle.get();
    if (component == nullptr) continue;
    if (component->createdFrame_ >= frame_ || !component->enabled_ ||
        !component->object_->activeInHierarchy()) {
      waiting.push_back(handle);
      continue;
    }
    // Set before the call, so Update and the other callbacks follow whatever Start does.
    component->started_ = true;
    Guarded(*component, "Start", [&] { component->Start(); });
  }
  // Those added by the starts come after the older ones still waiting.
  waiting.insert(waiting.end(), pendingStarts_.begin(), pendingStarts_.end());
  pendingStarts_ = std::move(waiting);
}

void World::RunDeferredDestroys() {
  // Destroys requested by destruction callbacks join the same pass.
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
    // A target that is already destroyed gives null, both casts fail and the entry is passed over.
    Object* target = Handle<Object>(pendingDestroys_[i]).get();
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
      DestroyTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      DestroyImmediate(*component);
    }
  }
  pendingDestroys_.clear();
}

void World::FreeDeadIfSafe() {
  if (!inFrame_ && callbackDepth_ == 0) FreeDead();
}

// Must run only when no loop is using these lists. Finished routines are dropped even when nothing
// has died, except one still inside its step. The raw pointers and handles in components_ and
// pendingStarts_ go before their owners are released. A dead object takes its components with it;
// a dead component on a living object is moved out alone.
void World::FreeDead() {
  std::erase_if(routines_,
                [](const auto& routine) { return routine->finished && !routine->running; });
  if (!hasDead_) return;
  hasDead_ = false;
  std::erase_if(components_, [](Component* component) { return !component->IsAlive(); });
  std::erase_if(pendingStarts_, [](const Handle<Component>& handle) { return !handle; });
  // Moved out first: destructors may call back into the world.
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::vector<std::unique_ptr<SceneObject>> deadObjects;
  for (auto& object : objects_) {
    if (!object->IsAlive()) {
      deadObjects.push_back(std::move(object));
      continue;
    }
    auto& components = object->components_;
    for (auto& component : components) {
      if (!component->IsAlive()) deadComponents.push_back(std::move(component));
    }
    // Moving a unique_ptr out leaves null in its place, and these empty slots are removed here.
    std::erase(components, nullptr);
  }
  std::erase(objects_, nullptr);
}

// --- Life-cycle -----------------------------------------------------------

void World::NotifyQuit() {
  playing_ = false;
  ForEachLive(
      [this](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
  FreeDeadIfSafe();
}

void World::NotifyFocus(bool focused) {
  ForEachLive([&](Component& c) {
    Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
  });
  FreeDeadIfSafe();
}

void World::NotifyPause(bool paused) {
  ForEachLive([&](Component& c) {
    Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  });
  FreeDeadIfSafe();
}

// --- Routines -------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, RoutineResume resume) {
  if (!owner.IsAlive() || owner.destroying_) {
    log_.Error("StartRoutine: " + owner.ToString() + " is destroyed");
    return {};
  }
  if (!resume) {
    log_.Error("StartRoutine: " + owner.ToString() + " gave no routine");
    return {};
  }
  auto state = std::make_shared<RoutineState>(owner, std::move(resume));
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state, state->completion);
}

void World::StopRoutines(const Component& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    // The copy keeps the state alive while Finish runs, even if the list changes.
    std::shared_ptr<RoutineState> routine = routines_[i];
    if (routine->ownerKey == &owner) routine->Finish();
  }
}

void World::Resume(RoutineState& routine) {
  Wait next = Wait::Done();  // stays so when the step throws
  routine.running = true;
  Guarded(*routine.ownerKey, "routine step", [&] { next = routine.resume(); });
  routine.running = false;
  // The routine was stopped during its own step. The wait it returned is ignored, and the callable
  // that Finish had to leave is released.
  if (routine.finished) {
    routine.resume = nullptr;
    return;
  }
  if (next.kind() == Wait::Kind::kDone) {
    routine.Finish();
    return;
  }
  routine.waitFrame = frame_;
  routine.waitPhase = phase_;
  // Waiting 0.5 s at time 2.0 gives a due time of 2.5. NaN would never compare as due, so it
  // counts as no delay.
  routine.due = time_ + (std::isnan(next.seconds()) ? 0.0 : next.seconds());
  routine.wait = std::move(next);
}

bool World::IsConditionMet(RoutineState& routine) {
  const auto& isDone = routine.wait.condition();
  if (!isDone) return true;
  bool met = false;
  // Assumed until the condition returns, so a throw leaves it set and ends the routine instead of
  // testing the condition again every frame.
  bool failed = true;
  Guarded(*routine.ownerKey, "routine wait", [&] {
    met = isDone();
    failed = false;
  });
  if (failed) routine.Finish();
  return met;
}

// Runs twice a frame and raises phase_ each time. A routine that asks for the end of the frame in
// the first pass, say phase 5, resumes in phase 6; one that asks during phase 6 has to wait for
// phase 8. The other waits are checked only in the first pass and never in the frame they began,
// so such a routine advances at most once a frame.
void World::RunRoutines(bool endOfFrame) {
  ++phase_;
  // Routines started during this pass have already run their first step and are left for a later
  // pass.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> routine = routines_[i];
    if (routine->finished) continue;
    if (!routine->owner) {
      routine->Finish();
      continue;
    }
    const Wait& wait = routine->wait;
    bool ready = false;
    if (wait.kind() == Wait::Kind::kEndOfFrame) {
      ready = endOfFrame && routine->waitPhase < phase_;
    } else if (!endOfFrame && routine->waitFrame < frame_) {
      switch (wait.kind()) {
        case Wait::Kind::kSeconds:
          ready = time_ >= routine->due - kTimeTolerance;
          break;
        case Wait::Kind::kOperation:
          // A wait without an operation has nothing to wait for.
          ready = !wait.operation() || wait.operation()->IsDone();
          break;
        case Wait::Kind::kCondition:
          ready = IsConditionMet(*routine);
          break;
        default:
          ready = true;
      }
    }
    if (ready) Resume(*routine);
  }
}

// --- Real time ------------------------------------------------------------

std::int64_t World::RunRealTime(std::int64_t maxFrames) {
  const base::MonotonicClock& clock = clock_ ? *clock_ : base::DefaultClock();
  std::int64_t frames = 0;
  std::int64_t last = clock.NowNanos();
  std::int64_t deadline = last;
  while (!IsStopRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    // Read again each time, so a new frame rate applies from the next frame. At 30 frames a second
    // it is 33,333,333 ns, and EffectiveFrameRate is always positive, so the division is valid.
    const std::int64_t period = 1'000'000'000 / screen_.EffectiveFrameRate();
    const std::int64_t now = clock.NowNanos();
    // The first frame has no earlier one to measure from, so it gets one nominal period; later
    // frames get the time that really passed.
    RunFrame(frames == 0 ? period * 1e-9 : static_cast<double>(now - last) * 1e-9);
    last = now;
    ++frames;
    // Adding to the deadline instead of the current time keeps small sleep errors from building
    // up. If the deadline is 33 ms but the frame ends at 50, it moves to 50 and the next frame
    // starts without a sleep.
    deadline += period;
    const std::int64_t after = clock.NowNanos();
    if (deadline < after) {
      deadline = after;  // behind: go on at once rather than race to catch up
    } else {
      std::this_thread::sleep_for(std::chrono::nanoseconds(deadline - after));
    }
  }
  return frames;
}

}  // namespace engine
