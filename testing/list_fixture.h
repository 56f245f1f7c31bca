#pragma once
// A recycling list on a small scroll view stand-in, with an item template
// of a rect and a text, recording every fill. The stand-in scroll view
// moves its content only when told to and reports value changes when the
// test fires them, so each step of a list is seen alone.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "widgets/scroll_surface.h"
#include "widgets/ui_warp_content.h"

namespace testkit {

class StandInContent : public widgets::ScrollContent {
 public:
  explicit StandInContent(engine::SceneObject& object) : object_(&object) {}
  engine::SceneObject* object() const override { return object_.get(); }
  // The local position plus `anchorShift`: a content whose anchors are not
  // at its parent's pivot reads differently in the two.
  engine::Vector2 anchoredPosition() const override;
  engine::Vector2 sizeDelta() const override { return size_; }
  void SetSizeDelta(engine::Vector2 size) override { size_ = size; }
  std::string ToString() const override;

  engine::Vector2 anchorShift;

 private:
  engine::Handle<engine::SceneObject> object_;
  engine::Vector2 size_;
};

class StandInScrollView : public widgets::ScrollSurface {
 public:
  StandInScrollView(engine::SceneObject& object, std::shared_ptr<StandInContent> content)
      : object_(&object), content_(std::move(content)) {}
  bool IsAlive() const override { return static_cast<bool>(object_); }
  std::string ToString() const override;
  engine::Vector2 normalizedPosition() const override { return position_; }
  void SetHorizontalNormalizedPosition(float position) override { position_.x = position; }
  void SetElastic() override { elastic = true; }
  void AddValueChangedListener(ValueChanged listener) override {
    listeners.push_back(std::move(listener));
  }
  void RemoveAllValueChangedListeners() override { listeners.clear(); }
  engine::SceneObject* contentObject() const override { return content_->object(); }

  // Calls the listeners as a move of the view would.
  void FireValueChanged(engine::Vector2 position);

  bool elastic = false;
  std::vector<ValueChanged> listeners;

 private:
  engine::Handle<engine::SceneObject> object_;
  std::shared_ptr<StandInContent> content_;
  engine::Vector2 position_;
};

// Defaults: Horizontal, one item per line, 200 by 200 cells, no spaces,
// viewCount 5.
struct ListFixture {
  ListFixture();

  // Puts the content's anchored position along the scroll axis and fires the
  // value-changed event at `normalized`.
  void ScrollTo(float anchored, engine::Vector2 normalized);
  // Live items by data index: (index, name, local position).
  struct Row {
    int index;
    std::string name;
    engine::Vector3 position;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
      return out << row.index << " " << row.name << " (" << row.position.x << ", " << row.position.y
                 << ", " << row.position.z << ")";
    }
  };
  std::vector<Row> LiveRows() const;
  // Objects under the content (items, live or spare) that are alive.
  int ItemObjects() const;

  engine::World world;
  engine::SceneObject& view;
  engine::SceneObject& contentObject;
  engine::SceneObject& itemTemplate;
  std::shared_ptr<StandInContent> content;
  std::shared_ptr<StandInScrollView> scrollView;
  widgets::UIWarpContent& list;
  std::vector<int> fills;
};

}  // namespace testkit
