#pragma once
// Destroys its own object or its parent object at the end of the frame;
// a screen's template binds these to its controls or animations.

#include <string>

#include "engine/component.h"

namespace widgets {

class Destroy : public engine::Component {
 public:
  // Nothing for an object at the root.
  void DestroyParent();
  void DestroySelf();

  std::string TypeName() const override { return "Destroy"; }
};

}  // namespace widgets
