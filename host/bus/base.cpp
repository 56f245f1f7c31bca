#include "host/base.h"

#include "host/manager_name.h"
#include "host/network_manager.h"
#include "host/resource_manager.h"
#include "host/thread_manager.h"

namespace host {

AppFacade& Base::facade() {
  if (m_Facade == nullptr) m_Facade = &AppFacade::Instance();
  return *m_Facade;
}

host::ThreadManager* Base::ThreadManager() {
  return CachedManager(m_ThreadMgr, ManagerName::Thread);
}

host::ResourceManager* Base::ResManager() { return CachedManager(m_ResMgr, ManagerName::Resource); }

host::NetworkManager* Base::NetManager() { return CachedManager(m_NetMgr, ManagerName::Network); }

void Base::RegisterMessage(IView& view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(IView& view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RemoveViewCommand(view, names);
}

}  // namespace host
