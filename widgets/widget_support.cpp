#include "widgets/widget_support.h"

#include <charconv>

#include "engine/ui/rect_node.h"

namespace widgets {

void PlaceLocal(engine::Transform& transform, const engine::Vector3& position) {
  transform.SetLocalPosition(position);
  if (auto* node = transform.sceneObject().GetComponent<engine::ui::RectNode>()) {
    node->SyncFromTransform();
  }
}

std::string FormatNumber(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace widgets
