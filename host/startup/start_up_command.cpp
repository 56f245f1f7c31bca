// The start-up command's work: the start panel, the channel's command and
// the managers, in their fixed order.

#include "engine/world.h"
#include "host/app_view.h"
#include "host/command.h"
#include "host/facade.h"
#include "host/game_manager.h"
#include "host/host_world.h"
#include "host/lua_manager.h"
#include "host/manager_name.h"
#include "host/network_manager.h"
#include "host/placeholder_managers.h"
#include "host/resource_manager.h"
#include "host/thread_manager.h"
#include "host/util.h"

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
  if (engine::SceneObject* generator = world->Find("GlobalGenerator")) {
    generator->AddComponent<AppView>();
  }
  AppFacade::Instance().RegisterCommand<SocketCommand>(NotiConst::DISPATCH_MESSAGE);
  for (const ManagerEntry& entry : kManagers) entry.add(entry.name);
}

}  // namespace host
