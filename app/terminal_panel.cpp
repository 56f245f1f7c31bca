#include "app/terminal_panel.h"

#include <cmath>
#include <iostream>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "host/startup/first_scene.h"
#include "host/util/util.h"

namespace app {
namespace {

std::string TextOf(engine::SceneObject* panel, const char* name) {
  auto* text = host::Util::Get<engine::ui::Text>(panel, name);
  return text ? text->text() : std::string();
}

}  // namespace

std::string Bar(float value, int width) {
  // NaN would pass through max and min unchanged, and lround has no defined result for it, so it
  // is drawn as an empty bar.
  const float share = std::isnan(value) ? 0.0f : std::min(std::max(value, 0.0f), 1.0f);
  const int filled = static_cast<int>(std::lround(share * static_cast<float>(width)));
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(width - filled), '.') + "]";
}

std::string TerminalPanel::Line() const {
  engine::SceneObject* panel = host::Util::Child(world().FindWithTag(host::FirstScene::LayerRoot),
                                                 host::FirstScene::StartPanel);
  if (panel == nullptr) return {};
  const std::string count = TextOf(panel, host::FirstScene::CountText);
  const std::string file = TextOf(panel, host::FirstScene::FileNameText);
  const std::string speed = TextOf(panel, host::FirstScene::SpeedText);
  auto* slider = host::Util::Get<engine::ui::Slider>(panel, host::FirstScene::Slider);
  const bool shown = slider != nullptr && slider->sceneObject().activeSelf();
  if (count.empty() && file.empty() && speed.empty() && !shown) return {};
  std::string line;
  if (shown) line = Bar(slider->value(), kBarWidth);
  for (const std::string* part : {&count, &file, &speed}) {
    if (part->empty()) continue;
    if (!line.empty()) line += ' ';
    line += *part;
  }
  return line;
}

void TerminalPanel::LateUpdate() {
  const std::string line = Line();
  // An empty line leaves last_ alone, so a panel that goes blank and comes back with the same text
  // is not printed twice.
  if (line.empty() || line == last_) return;
  last_ = line;
  std::ostream& out = out_ ? *out_ : std::cout;
  out << line << std::endl;
}

}  // namespace app
