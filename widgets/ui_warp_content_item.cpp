#include "widgets/ui_warp_content_item.h"

#include "engine/scene_object.h"
#include "widgets/ui_warp_content.h"
#include "widgets/widget_support.h"

namespace widgets {

void UIWarpContentItem::SetIndex(int index) {
  index_ = index;
  UIWarpContent* list = warpContent_.get();
  if (list != nullptr) PlaceLocal(transform(), list->getLocalPositionByIndex(index));
  sceneObject().SetName("ScrollItem" + std::to_string(index));
  if (list != nullptr && index >= 0) list->FillItem(sceneObject(), index);
}

}  // namespace widgets
