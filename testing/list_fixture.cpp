#include "testing/list_fixture.h"

#include <algorithm>

#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"

namespace testkit {

engine::Vector2 StandInContent::anchoredPosition() const {
  const engine::SceneObject* object = object_.get();
  if (object == nullptr) return {};
  const engine::Vector3& at = object->transform().localPosition();
  return {at.x + anchorShift.x, at.y + anchorShift.y};
}

std::string StandInContent::ToString() const {
  return object_ ? object_->name() + " (RectNode)" : widgets::kNullText;
}

std::string StandInScrollView::ToString() const {
  return object_ ? object_->name() + " (ScrollView)" : widgets::kNullText;
}

void StandInScrollView::FireValueChanged(engine::Vector2 position) {
  position_ = position;
  const std::vector<ValueChanged> present = listeners;  // a listener may change the list
  for (const ValueChanged& listener : present) listener(position);
}

namespace {

engine::SceneObject& MakeTemplate(engine::World& world) {
  engine::SceneObject& item = world.CreateObject("ItemTemplate");
  item.AddComponent<engine::ui::RectNode>();
  world.CreateObject("Label", &item).AddComponent<engine::ui::Text>();
  return item;
}

}  // namespace

ListFixture::ListFixture()
    : view(world.CreateObject("ScrollView")),
      contentObject(world.CreateObject("Content", &view)),
      itemTemplate(MakeTemplate(world)),
      content(std::make_shared<StandInContent>(contentObject)),
      scrollView(std::make_shared<StandInScrollView>(view, content)),
      list(*view.AddComponent<widgets::UIWarpContent>()) {
  contentObject.SetLayer(5);
  list.scrollRect = scrollView;
  list.content = content;
  list.goItemPrefab = &itemTemplate;
  list.onInitializeItem = [this](engine::SceneObject&, int index) { fills.push_back(index); };
}

void ListFixture::ScrollTo(float anchored, engine::Vector2 normalized) {
  engine::Vector3 at = contentObject.transform().localPosition();
  if (list.arrangement == widgets::UIWarpContent::Arrangement::Vertical) {
    at.y = anchored - content->anchorShift.y;
  } else {
    at.x = anchored - content->anchorShift.x;
  }
  contentObject.transform().SetLocalPosition(at);
  scrollView->FireValueChanged(normalized);
}

std::vector<ListFixture::Row> ListFixture::LiveRows() const {
  std::vector<Row> rows;
  for (const auto& handle : list.listItem) {
    if (const widgets::UIWarpContentItem* item = handle.get()) {
      rows.push_back(
          {item->Index(), item->sceneObject().name(), item->transform().localPosition()});
    }
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.index < b.index; });
  return rows;
}

int ListFixture::ItemObjects() const {
  const auto& children = contentObject.transform().children();
  return static_cast<int>(
      std::count_if(children.begin(), children.end(), [](const engine::Transform* child) {
        return child->IsAlive() && child->sceneObject().GetComponent<widgets::UIWarpContentItem>();
      }));
}

}  // namespace testkit
