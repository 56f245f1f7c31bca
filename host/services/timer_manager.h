#pragma once
// The timer service, registered as "TimeManager": once per interval (1 s
// from its start) it ticks over the registered entries and calls each
// target's TimerUpdate. Nothing in the app registers an entry and scripts
// cannot make one, so the tick runs over an empty list; the service stays
// available to C++ users.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "host/bus/base.h"
#include "host/bus/manager_name.h"

namespace host {

class ITimerBehaviour {
 public:
  virtual ~ITimerBehaviour() = default;
  virtual void TimerUpdate() = 0;
};

// One timer entry. The list holds entries by identity (shared).
struct TimerInfo {
  TimerInfo(std::string className, engine::Handle<engine::Object> target)
      : target(std::move(target)), className(std::move(className)) {}

  std::int64_t tick = 0;  // calls so far
  bool stop = false;      // skipped while set
  bool delete_ = false;   // `delete`: skipped, and removed at the end of the next tick
  // Called when it is alive and implements ITimerBehaviour.
  engine::Handle<engine::Object> target;
  std::string className;  // a label; not read
};

class TimerManager : public Manager {
 public:
  // Sets the interval and repeats Run on this component: at once, then
  // every `value` seconds of game time. A second call adds a second
  // repetition unless StopTimer came first. 0 or less, NaN or infinity: a
  // warning, nothing scheduled, the interval unchanged.
  void StartTimer(float value);
  // Cancels every repetition of Run.
  void StopTimer();
  float Interval() const { return interval; }
  // Does not reschedule a running repetition.
  void SetInterval(float value) { interval = value; }

  // Appends the entry unless it is listed (or absent).
  void AddTimerEvent(const std::shared_ptr<TimerInfo>& info);
  // When listed: marks it for removal, stops it, resumes it.
  void RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void StopTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info);

  // One tick: calls every entry neither stopped nor marked, by index (the
  // list's length read anew each time, so entries added meanwhile are
  // called too), counting each successful call; a destroyed target is
  // skipped, a throwing one logged and not counted. Then removes the marked
  // entries, last to first.
  void Run();

  const std::vector<std::shared_ptr<TimerInfo>>& objects() const { return objects_; }
  std::string TypeName() const override { return "TimerManager"; }

 protected:
  void Start() override;

 private:
  TimerInfo* Listed(const std::shared_ptr<TimerInfo>& info) const;

  float interval = 0;
  std::vector<std::shared_ptr<TimerInfo>> objects_;
};

inline host::TimerManager* Base::TimerManager() {
  return CachedManager(m_TimerMgr, ManagerName::Timer);
}

}  // namespace host
