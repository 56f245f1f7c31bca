#include "host/startup/app_facade.h"

#include "host/bus/manager_name.h"
#include "host/runtime.h"
#include "host/startup/start_up_command.h"

namespace host {

AppFacade& AppFacade::Instance() { return static_cast<AppFacade&>(Runtime::Current().facade()); }

void AppFacade::InitFramework() {
  Facade::InitFramework();
  RegisterCommand<StartUpCommand>(NotiConst::START_UP);
}

void AppFacade::StartUp() {
  SendMessageCommand(NotiConst::START_UP);
  RemoveMultiCommand({NotiConst::START_UP});
}

}  // namespace host
