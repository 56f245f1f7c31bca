#pragma once
// Stand-ins for the worker and resource managers until they land.

#include <string>

#include "host/base.h"

namespace host {

class ThreadManager : public Manager {
 public:
  std::string TypeName() const override { return "ThreadManager"; }
};

class ResourceManager : public Manager {
 public:
  void SyncInitialize() {}
  std::string TypeName() const override { return "ResourceManager"; }
};

}  // namespace host
