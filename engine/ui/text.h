#pragma once
// The UI text widget: the string it shows. Layout and drawing come with the
// text generator.

#include <string>

#include "engine/component.h"

namespace engine::ui {

class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine::ui
