#include "host/bus/base.h"

#include "host/runtime.h"

namespace host {

Facade& Base::facade() {
  if (m_Facade == nullptr) m_Facade = &Runtime::Current().facade();
  return *m_Facade;
}

void Base::RegisterMessage(IView& view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(IView& view, const std::vector<std::string>& names) {
  if (!names.empty()) Controller::Instance().RemoveViewCommand(view, names);
}

}  // namespace host
