#include "host/startup/main_component.h"

#include "host/startup/app_facade.h"

namespace host {

void Main::Start() { AppFacade::Instance().StartUp(); }

}  // namespace host
