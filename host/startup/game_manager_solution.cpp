#include "host/game_manager.h"

#include <string>

#include "host/manager_name.h"
#include "host/thread_manager.h"
#include "host/util.h"

namespace host {

void GameManager::GetSolution(engine::Value facelets) {
  host::ThreadManager* threads = ThreadManager();
  if (threads == nullptr) {
    Util::LogError("GetSolution: there is no ThreadManager");
    return;
  }
  ThreadEvent job{NotiConst::GET_SOLUTION, {std::move(facelets)}};
  threads->AddEvent(std::move(job),
                    [self = engine::Handle<GameManager>(this)](const NotiData& data) {
                      if (self) self->OnGetSolution(data);
                    });
}

void GameManager::OnGetSolution(const NotiData& data) {
  std::string moves;
  if (const auto* list = data.evParam.Get<engine::Value::List>()) {
    for (const engine::Value& move : *list) moves += move.ToString();
  }
  Util::CallMethod("Game", "OnSolution", moves);
}

}  // namespace host
