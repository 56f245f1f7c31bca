#pragma once
// A list or grid of any length on a scroll view that keeps only the items
// of `viewCount` lines as objects. Items are copies of an item template,
// each with a UIWarpContentItem; binding an item to a data index fills it
// through `onInitializeItem`. Items leaving the window of lines are parked
// as spares and reused for the lines coming into view; rows are inserted,
// deleted and refreshed in place.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/vector.h"
#include "widgets/scroll_surface.h"
#include "widgets/ui_warp_content_item.h"

namespace widgets {

class UIWarpContent : public engine::Component {
 public:
  // Fills an item object with the row of a data index.
  using OnInitializeItem = std::function<void(engine::SceneObject& item, int dataIndex)>;
  enum class Arrangement { Horizontal = 0, Vertical = 1 };

  OnInitializeItem onInitializeItem;
  Arrangement arrangement = Arrangement::Horizontal;
  // Items per line across the scroll direction; below 1 counts as 1.
  int maxPerLine = 1;
  float cellWidth = 200;
  float cellHeight = 200;
  float cellWidthSpace = 0;
  float cellHeightSpace = 0;
  // Lines kept alive, counted from the first visible line.
  int viewCount = 5;
  std::shared_ptr<ScrollSurface> scrollRect;
  std::shared_ptr<ScrollContent> content;
  engine::Handle<engine::SceneObject> goItemPrefab;

  // Stored by Init for scripts; the list does not use them.
  int count = 0;
  int maxCount = 0;
  int dataCount = 0;
  int curScrollPerLineIndex = -1;
  // Live items (bound to a data index), in no particular order, and the
  // spares, parked at the cell of index -1 and reused first in, first out.
  // Weak: an item whose object was destroyed is dropped when met.
  std::vector<engine::Handle<UIWarpContentItem>> listItem;
  std::deque<engine::Handle<UIWarpContentItem>> unUseItem;

  int Count() const { return count; }
  void SetCount(int value) { count = value; }
  int MaxCount() const { return maxCount; }
  void SetMaxCount(int value) { maxCount = value; }
  int ScrollIndex() const { return curScrollPerLineIndex; }

  // Sets the list up for `rows` data rows, showing the window from line 0.
  void Init(int rows, int maxDataCount = 0);
  // Destroys every item (at the end of the frame) and empties the list.
  void ClearAll();
  void enableListener();
  void disableListener();

  // The content position's offset from the start of its current line.
  engine::Vector3 offsetScrollPosition() const;
  // Restores a position saved with offsetScrollPosition: `index` is read as
  // a data index for the position and as the first line of the window.
  void fixedScrollPosition(engine::Vector3 offset, int index);
  // The content position that shows the line of `index` first.
  engine::Vector3 getScrollPosition(int index) const;
  void setScrollPosition(int index);

  void UpdateItem(int dataIndex);
  void AddItem(int dataIndex);
  void DelItem(int dataIndex);

  // The cell position of a data index inside the content.
  engine::Vector3 getLocalPositionByIndex(int index) const;
  // The first visible line, from the content's anchored position.
  int getCurScrollPerLineIndex() const;
  UIWarpContentItem* findCurrentIndexItem(int index) const;

  void setDataCount(int rows);
  // Rebuilds the window of items from line `scrollPerLineIndex`.
  void setUpdateRectItem(int scrollPerLineIndex);
  // Binds a spare, when there is one, to `dataIndex` and makes it live.
  void reuseItem(int dataIndex);

  // Called by an item bound to a data index.
  void FillItem(engine::SceneObject& item, int dataIndex);

  std::string TypeName() const override { return "UIWarpContent"; }

 protected:
  void OnDestroy() override;

 private:
  int PerLine() const { return maxPerLine < 1 ? 1 : maxPerLine; }
  bool IsVertical() const { return arrangement == Arrangement::Vertical; }
  // Cell plus space along the scroll axis.
  float LineStep() const;
  engine::Transform* ContentTransform() const;
  void ResizeContent();
  void OnScrollValueChanged(engine::Vector2 position);
  int LiveCount() const;
  // Every live item and spare, unbound, into a new spare queue.
  void ParkAll();
  UIWarpContentItem* TakeSpare();
  UIWarpContentItem* NewItem();
  void Bind(UIWarpContentItem& item, int dataIndex);
  bool ReferencesMissing() const;
  void ReportMissingReferences() const;
};

}  // namespace widgets
