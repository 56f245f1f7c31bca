#include "widgets/scroll_view_surface.h"

namespace widgets {

engine::SceneObject* RectContent::object() const {
  engine::ui::RectNode* node = node_.get();
  return node ? &node->sceneObject() : nullptr;
}

engine::Vector2 RectContent::anchoredPosition() const {
  return node_ ? node_->anchoredPosition() : engine::Vector2{};
}

engine::Vector2 RectContent::sizeDelta() const {
  return node_ ? node_->sizeDelta() : engine::Vector2{};
}

void RectContent::SetSizeDelta(engine::Vector2 size) {
  if (node_) node_->SetSizeDelta(size);
}

std::string RectContent::ToString() const { return node_ ? node_->ToString() : kNullText; }

std::string ScrollViewSurface::ToString() const { return view_ ? view_->ToString() : kNullText; }

engine::Vector2 ScrollViewSurface::normalizedPosition() const {
  return view_ ? view_->normalizedPosition() : engine::Vector2{};
}

void ScrollViewSurface::SetHorizontalNormalizedPosition(float position) {
  if (view_) view_->SetHorizontalNormalizedPosition(position);
}

void ScrollViewSurface::SetElastic() {
  if (view_) view_->movement = engine::ui::ScrollView::Movement::Elastic;
}

void ScrollViewSurface::AddValueChangedListener(ValueChanged listener) {
  if (view_) view_->onValueChanged().AddListener(std::move(listener));
}

void ScrollViewSurface::RemoveAllValueChangedListeners() {
  if (view_) view_->onValueChanged().RemoveAllListeners();
}

engine::SceneObject* ScrollViewSurface::contentObject() const {
  engine::ui::RectNode* content = view_ ? view_->content() : nullptr;
  return content ? &content->sceneObject() : nullptr;
}

}  // namespace widgets
