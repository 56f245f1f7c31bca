#pragma once
// Routines: work spread over frames. A routine is any function that, each
// time it is resumed, runs up to its next wait and returns that wait
// (Wait::Done() when it has finished). A C++ coroutine returning
// engine::Routine is one; so can a script coroutine be.

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Something a routine can wait for that finishes outside the frame loop (a
// read, a download, another routine). May be completed from any thread.
class AsyncOperation {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  void Complete() { done_.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> done_{false};
};

class Wait {
 public:
  enum class Kind { kNextFrame, kEndOfFrame, kSeconds, kOperation, kCondition, kDone };

  static Wait NextFrame() { return Wait(Kind::kNextFrame); }
  // After this frame's late callbacks (the next frame's, when already there).
  static Wait EndOfFrame() { return Wait(Kind::kEndOfFrame); }
  // Game time; resumes at the first frame at least this much later.
  static Wait Seconds(double seconds) {
    Wait wait(Kind::kSeconds);
    wait.seconds_ = seconds;
    return wait;
  }
  // Resumes at the first frame after the operation is done.
  static Wait For(std::shared_ptr<AsyncOperation> operation) {
    Wait wait(Kind::kOperation);
    wait.operation_ = std::move(operation);
    return wait;
  }
  // Resumes at the first frame after the wait began on which `isDone`
  // answers true; it is asked once a frame, with the routines that wait on
  // frames. A throwing check ends the routine like a throwing step.
  static Wait Until(std::function<bool()> isDone) {
    Wait wait(Kind::kCondition);
    wait.isDone_ = std::move(isDone);
    return wait;
  }
  static Wait Done() { return Wait(Kind::kDone); }

  Kind kind() const { return kind_; }
  double seconds() const { return seconds_; }
  const std::shared_ptr<AsyncOperation>& operation() const { return operation_; }
  const std::function<bool()>& condition() const { return isDone_; }

 private:
  explicit Wait(Kind kind) : kind_(kind) {}
  Kind kind_;
  double seconds_ = 0;
  std::shared_ptr<AsyncOperation> operation_;
  std::function<bool()> isDone_;
};

using RoutineResume = std::function<Wait()>;

// Coroutine type: `engine::Routine Fade() { ...; co_yield Wait::NextFrame(); ... }`.
// Arguments are taken by value: the body runs over many frames.
class Routine {
 public:
  struct promise_type {
    Wait next = Wait::Done();
    std::exception_ptr error;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait) {
      next = std::move(wait);
      return {};
    }
    void return_void() { next = Wait::Done(); }
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Runs the body to its next wait; rethrows what the body threw.
  Wait Resume();

 private:
  using CoroutineHandle = std::coroutine_handle<promise_type>;
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  CoroutineHandle handle_;
};

// Turns a coroutine into the generic resume function.
RoutineResume AsResume(Routine routine);

class RoutineState;

// Weak view of a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  // Ends the routine; its next step never runs. Nothing when already ended.
  void Stop() const;
  // Done once the routine has ended for any reason, so another routine can
  // wait for it with Wait::For.
  std::shared_ptr<AsyncOperation> Completion() const { return completion_; }

 private:
  friend class World;
  RoutineHandle(std::weak_ptr<RoutineState> state, std::shared_ptr<AsyncOperation> completion)
      : state_(std::move(state)), completion_(std::move(completion)) {}
  std::weak_ptr<RoutineState> state_;
  std::shared_ptr<AsyncOperation> completion_;
};

}  // namespace engine
