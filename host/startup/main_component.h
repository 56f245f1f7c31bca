#pragma once
// The start component of the first scene: its start callback starts the
// host, and everything else follows from that call.

#include <string>

#include "engine/component.h"

namespace host {

class Main : public engine::Component {
 public:
  std::string TypeName() const override { return "Main"; }

 protected:
  void Start() override;
};

}  // namespace host
