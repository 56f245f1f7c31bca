#pragma once
// Managers whose services are not built yet. Each holds its registry place
// in the start-up order and does nothing.

#include <string>

#include "host/bus/base.h"

namespace host {

class PanelManager : public Manager {
 public:
  std::string TypeName() const override { return "PanelManager"; }
};

// The sound service must take its object's audio source lazily: on a ready
// start the scripts' "OnInitOK" runs before this manager's start callback.
class SoundManager : public Manager {
 public:
  std::string TypeName() const override { return "SoundManager"; }
};

class TimerManager : public Manager {
 public:
  std::string TypeName() const override { return "TimerManager"; }
};

class ObjectPoolManager : public Manager {
 public:
  std::string TypeName() const override { return "ObjectPoolManager"; }
};

}  // namespace host
