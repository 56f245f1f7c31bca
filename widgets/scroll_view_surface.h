#pragma once
// The engine's scroll view and rectangles as the widgets' scroll surface
// and content. Both hold weak handles: a destroyed view or rectangle reads
// as absent.

#include <memory>

#include "engine/object.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/scroll_view.h"
#include "widgets/scroll_surface.h"

namespace widgets {

class RectContent : public ScrollContent {
 public:
  explicit RectContent(engine::ui::RectNode& node) : node_(&node) {}
  engine::ui::RectNode* node() const { return node_.get(); }
  engine::SceneObject* object() const override;
  engine::Vector2 anchoredPosition() const override;
  engine::Vector2 sizeDelta() const override;
  void SetSizeDelta(engine::Vector2 size) override;
  std::string ToString() const override;

 private:
  engine::Handle<engine::ui::RectNode> node_;
};

class ScrollViewSurface : public ScrollSurface {
 public:
  explicit ScrollViewSurface(engine::ui::ScrollView& view) : view_(&view) {}
  engine::ui::ScrollView* view() const { return view_.get(); }
  bool IsAlive() const override { return static_cast<bool>(view_); }
  std::string ToString() const override;
  engine::Vector2 normalizedPosition() const override;
  void SetHorizontalNormalizedPosition(float position) override;
  void SetElastic() override;
  void AddValueChangedListener(ValueChanged listener) override;
  void RemoveAllValueChangedListeners() override;
  engine::SceneObject* contentObject() const override;

 private:
  engine::Handle<engine::ui::ScrollView> view_;
};

inline std::shared_ptr<ScrollSurface> SurfaceOf(engine::ui::ScrollView& view) {
  return std::make_shared<ScrollViewSurface>(view);
}
inline std::shared_ptr<ScrollContent> ContentOf(engine::ui::RectNode& node) {
  return std::make_shared<RectContent>(node);
}

}  // namespace widgets
