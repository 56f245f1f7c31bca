#pragma once
#include "host/base.h"
namespace host {
class ResourceManager : public Manager {};
}  // namespace host
