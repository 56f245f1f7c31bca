#include "widgets/multiple_link_button.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/world.h"

namespace widgets {

using engine::ui::TextAnchor;

engine::Vector2 UnderlinePivot(TextAnchor alignment) { return engine::ui::AnchorPivot(alignment); }

namespace {

bool Centred(TextAnchor a) {
  return a == TextAnchor::kUpperCenter || a == TextAnchor::kMiddleCenter ||
         a == TextAnchor::kLowerCenter;
}

bool RightAligned(TextAnchor a) {
  return a == TextAnchor::kUpperRight || a == TextAnchor::kMiddleRight ||
         a == TextAnchor::kLowerRight;
}

// From the line's first record to the record before the next line starts
// (or to the last record), in generator units.
float LineWidth(const std::vector<engine::ui::UICharInfo>& chars, int start) {
  float width = 0;
  const int count = static_cast<int>(chars.size());
  if (start < 0 || start >= count) return 0;
  const float x0 = chars[static_cast<std::size_t>(start)].cursorPos.x;
  for (int j = start; j < count - 1; ++j) {
    const float here = chars[static_cast<std::size_t>(j)].cursorPos.x;
    const float next = chars[static_cast<std::size_t>(j + 1)].cursorPos.x;
    if (next < here) return here - x0;
    if (j + 1 == count - 1) width = next - x0;
  }
  return width;
}

}  // namespace

void MultipleLinkButton::Start() { text_ = sceneObject().GetComponent<engine::ui::Text>(); }

void MultipleLinkButton::Update() {
  if (!text_) return;
  const engine::ui::TextGenerator& generator = text_->cachedTextGenerator();
  if (!isInitUnderline_) {
    if (generator.lineCount() < 1) return;
    isInitUnderline_ = true;
    curCharacterCount_ = generator.characterCount();
    Redraw();
  } else if (generator.characterCount() != curCharacterCount_) {
    curCharacterCount_ = generator.characterCount();
    Redraw();
  }
}

std::vector<UnderlineProperty> MultipleLinkButton::UnderlineProperties() const {
  std::vector<UnderlineProperty> properties;
  if (!text_) return properties;
  const engine::ui::TextGenerator& generator = text_->cachedTextGenerator();
  const auto& chars = generator.characters();
  const float unit = 1.0f / text_->pixelsPerUnit();
  const int tenth = static_cast<int>(text_->fontSize()) / 10;
  for (const engine::ui::UILineInfo& line : generator.lines()) {
    if (line.startCharIdx < 0 || line.startCharIdx >= static_cast<int>(chars.size())) continue;
    const auto& first = chars[static_cast<std::size_t>(line.startCharIdx)];
    UnderlineProperty property;
    property._color = text_->color();
    property._height = static_cast<float>(tenth == 0 ? 1 : tenth);
    property._width = LineWidth(chars, line.startCharIdx) * unit;
    property._position = {first.cursorPos.x * unit, (first.cursorPos.y - line.height) * unit, 0};
    property._privot = UnderlinePivot(text_->alignment());
    properties.push_back(property);
  }
  return properties;
}

void MultipleLinkButton::Redraw() {
  ++redraws_;
  // Let go of the old bars' textures now; their objects go at the frame's end.
  for (const auto& line : lines_) {
    if (line) line->SetSprite(nullptr);
  }
  lines_.clear();
  for (engine::Transform* child : transform().children()) world().Destroy(child->sceneObject());
  const engine::Vector2 textPivot = text_->rectNode().pivot();
  const std::vector<UnderlineProperty> properties = UnderlineProperties();
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const UnderlineProperty& property = properties[i];
    const double whole = std::floor(property._width);
    if (!(whole > 0)) continue;
    // Wider than a texture may be: the bar gets no texture (Create refuses it).
    const int width = static_cast<int>(std::min(whole, double{engine::ui::Texture::kMaxSide + 1}));
    engine::SceneObject& object =
        world().CreateObject("underline" + std::to_string(i), &sceneObject());
    auto* image = object.AddComponent<engine::ui::Image>();
    lines_.emplace_back(image);
    engine::ui::RectNode& node = image->rectNode();
    // Bars are placed relative to the text's pivot.
    node.SetAnchorMin(textPivot);
    node.SetAnchorMax(textPivot);
    node.SetPivot(property._privot);
    auto texture = engine::ui::Texture::Create(width, static_cast<int>(property._height),
                                               property._color, object.name());
    image->SetSprite(engine::ui::Sprite::Create(std::move(texture), {0, 0}));
    image->SetNativeSize();
    float x = property._position.x;
    if (Centred(text_->alignment())) x = 0;
    if (RightAligned(text_->alignment())) x = property._position.x + property._width;
    node.SetAnchoredPosition({x, property._position.y});
  }
}

}  // namespace widgets
