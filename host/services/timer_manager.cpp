#include "host/services/timer_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/world.h"
#include "host/util/app_const.h"

namespace host {

void TimerManager::Start() { StartTimer(static_cast<float>(AppConst::TimerInterval)); }

void TimerManager::StartTimer(float value) {
  if (!(value > 0) || !std::isfinite(value)) {
    world().log().Warning("StartTimer: " + std::to_string(value) +
                          " is no interval; nothing is scheduled");
    return;
  }
  interval = value;
  InvokeRepeating([this] { Run(); }, 0, value);
}

void TimerManager::StopTimer() { CancelInvoke(); }

TimerInfo* TimerManager::Listed(const std::shared_ptr<TimerInfo>& info) const {
  if (!info) return nullptr;
  return std::find(objects_.begin(), objects_.end(), info) != objects_.end() ? info.get() : nullptr;
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (info && !Listed(info)) objects_.push_back(info);
}

void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (TimerInfo* listed = Listed(info)) listed->delete_ = true;
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (TimerInfo* listed = Listed(info)) listed->stop = true;
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info) {
  if (TimerInfo* listed = Listed(info)) listed->stop = false;
}

void TimerManager::Run() {
  if (objects_.empty()) return;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const std::shared_ptr<TimerInfo> info = objects_[i];  // the list may grow meanwhile
    if (info->delete_ || info->stop) continue;
    auto* behaviour = dynamic_cast<ITimerBehaviour*>(info->target.get());
    if (behaviour == nullptr) continue;  // destroyed, or no timer behaviour
    try {
      behaviour->TimerUpdate();
      ++info->tick;
    } catch (const std::exception& error) {
      world().log().Error("TimerUpdate of " + info->className + ": " + error.what());
    } catch (...) {
      world().log().Error("TimerUpdate of " + info->className + ": unknown exception");
    }
  }
  for (std::size_t i = objects_.size(); i-- > 0;) {
    if (objects_[i]->delete_) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace host
