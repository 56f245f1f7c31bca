#pragma once
// Draws one solid underline under every line of the text on its object, as
// child images ("underline0", "underline1", ...) of one-colour textures,
// and redraws them when the text's character count changes. Every redraw
// replaces all children of its object.

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"

namespace widgets {

struct UnderlineProperty {
  engine::ui::Color _color;
  engine::Vector3 _position;  // local units, relative to the text's pivot
  float _width = 0;           // local units
  float _height = 0;          // texture pixels
  engine::Vector2 _privot;
};

class MultipleLinkButton : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
 public:
  const std::function<void()>& ClickEvent() const { return clickEvent_; }
  void SetClickEvent(std::function<void()> event) { clickEvent_ = std::move(event); }
  void OnPointerDown(const engine::ui::PointerEventData&) override {}
  void OnPointerUp(const engine::ui::PointerEventData&) override {}

  const std::vector<engine::Handle<engine::ui::Image>>& lines() const { return lines_; }
  int redrawCount() const { return redraws_; }
  // The underlines the text's last layout asks for.
  std::vector<UnderlineProperty> UnderlineProperties() const;

  std::string TypeName() const override { return "MultipleLinkButton"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Redraw();

  engine::Handle<engine::ui::Text> text_;
  int curCharacterCount_ = 0;
  std::vector<engine::Handle<engine::ui::Image>> lines_;
  std::function<void()> clickEvent_;
  bool isInitUnderline_ = false;
  int redraws_ = 0;
};

// The pivot of a text alignment as the underline bars use it.
engine::Vector2 UnderlinePivot(engine::ui::TextAnchor alignment);

}  // namespace widgets
