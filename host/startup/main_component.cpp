#include "host/main.h"

#include "host/facade.h"

namespace host {

void Main::Start() { AppFacade::Instance().StartUp(); }

}  // namespace host
