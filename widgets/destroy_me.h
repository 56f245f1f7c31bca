#pragma once
// Destroys its own object once `deathtimer` seconds of frame time have
// passed from its first frame.

#include <string>

#include "engine/component.h"

namespace widgets {

class destroyMe : public engine::Component {
 public:
  float timer = 0;
  float deathtimer = 10;

  std::string TypeName() const override { return "destroyMe"; }

 protected:
  void Update() override;
};

}  // namespace widgets
