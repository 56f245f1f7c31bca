#include "host/startup/start_up_command.h"

#include "engine/world.h"
#include "host/bus/command.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/channel/network_manager.h"
#include "host/lua/lua_manager.h"
#include "host/panels/panel_manager.h"
#include "host/resources/resource_manager.h"
#include "host/services/object_pool_manager.h"
#include "host/services/sound_manager.h"
#include "host/services/timer_manager.h"
#include "host/startup/app_facade.h"
#include "host/startup/app_view.h"
#include "host/startup/first_scene.h"
#include "host/startup/game_manager.h"
#include "host/util/util.h"
#include "host/worker/thread_manager.h"

namespace host {
namespace {

struct ManagerEntry {
  const char* name;
  void (*add)(const char* name);
};

template <class T>
void AddAs(const char* name) {
  Facade::AddManager<T>(name);
}

// Each manager's creation callback runs inside its add; GameManager's, last,
// drives the rest of start-up.
constexpr ManagerEntry kManagers[] = {
    {ManagerName::Lua, &AddAs<LuaManager>},
    {ManagerName::Panel, &AddAs<PanelManager>},
    {ManagerName::Sound, &AddAs<SoundManager>},
    {ManagerName::Timer, &AddAs<TimerManager>},
    {ManagerName::Network, &AddAs<NetworkManager>},
    {ManagerName::Resource, &AddAs<ResourceManager>},
    {ManagerName::Thread, &AddAs<ThreadManager>},
    {ManagerName::ObjectPool, &AddAs<ObjectPoolManager>},
    {ManagerName::Game, &AddAs<GameManager>},
};

}  // namespace

void StartUpCommand::Execute(IMessage& /*message*/) {
  if (!Util::CheckEnvironment()) return;
  engine::World* world = BoundWorld();
  if (world == nullptr) {
    Util::LogError("StartUp: no world is bound");
    return;
  }
  // Without the generator there is no panel; unpacking runs all the same.
  if (engine::SceneObject* generator = world->Find(FirstScene::Generator)) {
    generator->AddComponent<AppView>();
  }
  AppFacade::Instance().RegisterCommand<SocketCommand>(NotiConst::DISPATCH_MESSAGE);
  for (const ManagerEntry& entry : kManagers) entry.add(entry.name);
}

}  // namespace host
