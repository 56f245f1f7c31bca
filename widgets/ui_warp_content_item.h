#pragma once
// The component on every item object of a UIWarpContent list: the data
// index the item shows (-1 while it is a spare) and the list it belongs to.

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace widgets {

class UIWarpContent;

class UIWarpContentItem : public engine::Component {
 public:
  int Index() const { return index_; }
  // Binds the item: stores the index, moves the object to that index's cell,
  // names it "ScrollItem<index>" and, for an index of 0 or more, has the
  // list fill it (again, also when the index is unchanged). Without a live
  // list the item only keeps the index and the name.
  void SetIndex(int index);

  UIWarpContent* warpContent() const { return warpContent_.get(); }
  void SetWarpContent(UIWarpContent* list) { warpContent_ = list; }

  std::string TypeName() const override { return "UIWarpContentItem"; }

 private:
  int index_ = -1;
  engine::Handle<UIWarpContent> warpContent_;
};

}  // namespace widgets
