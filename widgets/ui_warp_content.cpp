#include "widgets/ui_warp_content.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/object_copy.h"
#include "engine/world.h"
#include "widgets/widget_support.h"

namespace widgets {
namespace {

constexpr const char* kMissingTemplateOrParent =
    "异常。UIWarpContent addChild(goPrefab = null  || parent = null)";

// floor(value) as an int, 0 for NaN, saturated at the int range.
int FloorToInt(double value) {
  if (std::isnan(value)) return 0;
  const double floored = std::floor(value);
  if (floored >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (floored <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(floored);
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

// --- Geometry ---------------------------------------------------------------

float UIWarpContent::LineStep() const {
  return IsVertical() ? cellHeight + cellHeightSpace : cellWidth + cellWidthSpace;
}

engine::Vector3 UIWarpContent::getLocalPositionByIndex(int index) const {
  // C++ division truncates towards zero and the remainder takes the sign of
  // the index: -1 lies on line -1 with one item per line, else on line 0.
  const int m = PerLine();
  const float line = static_cast<float>(index / m);
  const float slot = static_cast<float>(index % m);
  if (IsVertical()) {
    return {slot * (cellWidth + cellWidthSpace), -line * (cellHeight + cellHeightSpace), 0};
  }
  return {line * (cellWidth + cellWidthSpace), -slot * (cellHeight + cellHeightSpace), 0};
}

engine::Vector3 UIWarpContent::getScrollPosition(int index) const {
  const float line = static_cast<float>(index / PerLine());
  if (IsVertical()) return {0, line * (cellHeight + cellHeightSpace), 0};
  return {-line * (cellWidth + cellWidthSpace), 0, 0};
}

int UIWarpContent::getCurScrollPerLineIndex() const {
  const float step = LineStep();
  if (!content || content->object() == nullptr || !(step > 0)) return 0;
  const engine::Vector2 anchored = content->anchoredPosition();
  const float along = IsVertical() ? anchored.y : anchored.x;
  return FloorToInt(std::fabs(static_cast<double>(along)) / step);
}

engine::Vector3 UIWarpContent::offsetScrollPosition() const {
  engine::Transform* transform = ContentTransform();
  if (transform == nullptr) return {};
  const engine::Vector3 p = transform->localPosition();
  const float step = LineStep();
  const double q = step > 0 ? static_cast<double>(IsVertical() ? p.y : p.x) / step : 0.0;
  const int k = FloorToInt(std::fabs(q * PerLine()));
  const engine::Vector3 start = getScrollPosition(k);
  return {p.x - start.x, p.y - start.y, p.z - start.z};
}

void UIWarpContent::fixedScrollPosition(engine::Vector3 offset, int index) {
  if (!(index > 1 && viewCount < dataCount)) return;
  engine::Transform* transform = ContentTransform();
  if (transform == nullptr) return;
  const engine::Vector3 start = getScrollPosition(index);
  PlaceLocal(*transform, {start.x + offset.x, start.y + offset.y, start.z + offset.z});
  setUpdateRectItem(index);
}

void UIWarpContent::setScrollPosition(int index) {
  if (engine::Transform* transform = ContentTransform()) {
    PlaceLocal(*transform, getScrollPosition(index));
  }
}

engine::Transform* UIWarpContent::ContentTransform() const {
  engine::SceneObject* object = content ? content->object() : nullptr;
  return object ? &object->transform() : nullptr;
}

void UIWarpContent::ResizeContent() {
  if (!content || content->object() == nullptr) return;
  const double lines = std::ceil(static_cast<double>(dataCount) / PerLine());
  const double cell = IsVertical() ? cellHeight : cellWidth;
  const double space = IsVertical() ? cellHeightSpace : cellWidthSpace;
  // No rows make an empty content, never a negative one.
  const float length = static_cast<float>(std::max(0.0, lines * cell + (lines - 1) * space));
  engine::Vector2 size = content->sizeDelta();
  (IsVertical() ? size.y : size.x) = length;
  content->SetSizeDelta(size);
}

void UIWarpContent::setDataCount(int rows) {
  if (rows == dataCount) return;
  dataCount = rows;
  ResizeContent();
}

// --- Items ------------------------------------------------------------------

int UIWarpContent::LiveCount() const {
  return static_cast<int>(std::count_if(listItem.begin(), listItem.end(),
                                        [](const auto& item) { return static_cast<bool>(item); }));
}

UIWarpContentItem* UIWarpContent::findCurrentIndexItem(int index) const {
  for (const auto& handle : listItem) {
    UIWarpContentItem* item = handle.get();
    if (item != nullptr && item->Index() == index) return item;
  }
  return nullptr;
}

void UIWarpContent::FillItem(engine::SceneObject& item, int dataIndex) {
  CallProtected(world(), ToString() + " onInitializeItem", onInitializeItem, item, dataIndex);
}

void UIWarpContent::Bind(UIWarpContentItem& item, int dataIndex) {
  item.SetWarpContent(this);
  item.SetIndex(dataIndex);
}

UIWarpContentItem* UIWarpContent::TakeSpare() {
  while (!unUseItem.empty()) {
    engine::Handle<UIWarpContentItem> spare = unUseItem.front();
    unUseItem.pop_front();
    if (spare) return spare.get();
  }
  return nullptr;
}

UIWarpContentItem* UIWarpContent::NewItem() {
  engine::SceneObject* parent = content ? content->object() : nullptr;
  engine::SceneObject* prefab = goItemPrefab.get();
  if (prefab == nullptr || parent == nullptr) {
    world().log().Error(kMissingTemplateOrParent);
    return nullptr;
  }
  engine::SceneObject& copy = engine::CopyObject(*prefab, &parent->transform());
  copy.SetLayer(parent->layer());
  return copy.AddComponent<UIWarpContentItem>();
}

void UIWarpContent::ParkAll() {
  std::vector<engine::Handle<UIWarpContentItem>> live;
  live.swap(listItem);
  std::deque<engine::Handle<UIWarpContentItem>> spares;
  spares.swap(unUseItem);
  auto park = [this](const engine::Handle<UIWarpContentItem>& handle) {
    UIWarpContentItem* item = handle.get();
    if (item == nullptr) return;
    Bind(*item, -1);
    unUseItem.push_back(item);
  };
  for (const auto& item : live) park(item);
  for (const auto& item : spares) park(item);
}

void UIWarpContent::reuseItem(int dataIndex) {
  UIWarpContentItem* item = TakeSpare();
  if (item == nullptr) return;
  listItem.emplace_back(item);
  Bind(*item, dataIndex);
}

void UIWarpContent::setUpdateRectItem(int scrollPerLineIndex) {
  if (scrollPerLineIndex < 0) return;
  curScrollPerLineIndex = scrollPerLineIndex;
  const std::int64_t m = PerLine();
  const std::int64_t first = scrollPerLineIndex * m;
  const std::int64_t end = (scrollPerLineIndex + static_cast<std::int64_t>(viewCount)) * m;
  // Park the live items outside the window, from the live list's end. By
  // index, and checked each turn: nothing here calls out, but binding does.
  for (std::size_t k = listItem.size(); k-- > 0;) {
    if (k >= listItem.size()) continue;
    UIWarpContentItem* item = listItem[k].get();
    if (item != nullptr && item->Index() >= first && item->Index() < end) continue;
    listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(k));
    if (item == nullptr) continue;
    item->SetIndex(-1);
    unUseItem.emplace_back(item);
  }
  const std::int64_t last = std::min<std::int64_t>(end, dataCount);
  for (std::int64_t index = first; index < last; ++index) {
    const int dataIndex = ClampToInt(index);
    if (findCurrentIndexItem(dataIndex) != nullptr) continue;
    UIWarpContentItem* item = TakeSpare();
    if (item == nullptr) item = NewItem();
    if (item == nullptr) continue;
    // Live before the fill runs: a fill that edits the list sees this row
    // and a nested rebuild makes no second item for it.
    listItem.emplace_back(item);
    Bind(*item, dataIndex);
  }
}

// --- Set-up and rows ----------------------------------------------------------

bool UIWarpContent::ReferencesMissing() const {
  return !scrollRect || !scrollRect->IsAlive() || !content || content->object() == nullptr ||
         !goItemPrefab;
}

void UIWarpContent::ReportMissingReferences() const {
  const std::string scroll =
      scrollRect && scrollRect->IsAlive() ? scrollRect->ToString() : kNullText;
  const std::string rect = content && content->object() ? content->ToString() : kNullText;
  const std::string prefab = goItemPrefab ? goItemPrefab->ToString() : kNullText;
  world().log().Error("异常:请检测<" + sceneObject().name() +
                      ">的滚动视图、内容和列表项模板是否都已设置 " + scroll + " _" + rect + "_" +
                      prefab);
}

void UIWarpContent::Init(int rows, int maxDataCount) {
  count = rows;
  maxCount = maxDataCount;
  if (maxPerLine < 1) {
    world().log().Warning(ToString() + ": maxPerLine " + std::to_string(maxPerLine) +
                          " counts as 1");
  }
  // Items of an earlier set-up are reused, so no stale row stays on screen.
  ParkAll();
  if (ReferencesMissing()) {
    ReportMissingReferences();
    return;
  }
  if (rows <= 0) {
    dataCount = 0;
    ResizeContent();
    return;
  }
  setDataCount(rows);
  setUpdateRectItem(0);
  scrollRect->SetElastic();
  enableListener();
}

void UIWarpContent::ClearAll() {
  std::vector<engine::Handle<UIWarpContentItem>> live;
  live.swap(listItem);
  std::deque<engine::Handle<UIWarpContentItem>> spares;
  spares.swap(unUseItem);
  auto destroy = [this](const engine::Handle<UIWarpContentItem>& item) {
    if (item) world().Destroy(item->sceneObject());
  };
  std::for_each(live.begin(), live.end(), destroy);
  std::for_each(spares.begin(), spares.end(), destroy);
  setDataCount(0);
  setUpdateRectItem(0);
}

void UIWarpContent::enableListener() {
  if (!scrollRect || !scrollRect->IsAlive()) return;
  scrollRect->RemoveAllValueChangedListeners();
  engine::Handle<UIWarpContent> self(this);
  scrollRect->AddValueChangedListener([self](engine::Vector2 position) {
    if (UIWarpContent* list = self.get()) list->OnScrollValueChanged(position);
  });
}

void UIWarpContent::disableListener() {
  if (scrollRect && scrollRect->IsAlive()) scrollRect->RemoveAllValueChangedListeners();
}

void UIWarpContent::OnScrollValueChanged(engine::Vector2 position) {
  // The ends and the overscroll beyond them change nothing.
  const float along = IsVertical() ? position.y : position.x;
  if (!(along > 0 && along < 1)) return;
  const int line = getCurScrollPerLineIndex();
  if (line != curScrollPerLineIndex) setUpdateRectItem(line);
}

void UIWarpContent::DelItem(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= dataCount) return;
  const int live = LiveCount();
  const int rows = dataCount;
  setDataCount(rows - 1);
  for (std::size_t k = listItem.size(); k-- > 0;) {
    if (k >= listItem.size()) continue;  // a fill shortened the list
    UIWarpContentItem* item = listItem[k].get();
    if (item == nullptr) continue;
    if (item->Index() == dataIndex) {
      listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(k));
      if (live < rows) {  // rows lie outside the window: keep the object
        item->SetIndex(-1);
        unUseItem.emplace_back(item);
      } else {
        world().Destroy(item->sceneObject());
      }
    } else if (item->Index() > dataIndex) {
      item->SetIndex(item->Index() - 1);
    }
  }
  setUpdateRectItem(getCurScrollPerLineIndex());
}

void UIWarpContent::AddItem(int dataIndex) {
  if (dataIndex < 0 || dataIndex > dataCount || dataCount == std::numeric_limits<int>::max()) {
    return;
  }
  const bool lastRowLive = std::any_of(listItem.begin(), listItem.end(), [this](const auto& item) {
    return item && item->Index() >= dataCount - 1;
  });
  const bool noneLive = LiveCount() == 0;
  setDataCount(dataCount + 1);
  for (std::size_t k = listItem.size(); k-- > 0;) {
    if (k >= listItem.size()) continue;
    UIWarpContentItem* item = listItem[k].get();
    if (item == nullptr || item->Index() < dataIndex) continue;
    // Either each moves one cell on, or each refills with the row that now
    // has its index.
    item->SetIndex(lastRowLive ? item->Index() + 1 : item->Index());
  }
  if (lastRowLive || noneLive) setUpdateRectItem(getCurScrollPerLineIndex());
}

void UIWarpContent::UpdateItem(int dataIndex) {
  DelItem(dataIndex);
  AddItem(dataIndex);
}

void UIWarpContent::OnDestroy() {
  onInitializeItem = nullptr;
  scrollRect.reset();
  content.reset();
  goItemPrefab = nullptr;
  listItem.clear();
  unUseItem.clear();
}

}  // namespace widgets
