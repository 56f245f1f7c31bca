#include "host/startup/app_view.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/ui/canvas_scaler.h"
#include "engine/world.h"
#include "host/bus/manager_name.h"
#include "host/startup/first_scene.h"
#include "host/util/util.h"

namespace host {
namespace {

std::string FloatText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The count a message carries; anything but an integer in range is refused.
std::int32_t IntegerBody(const IMessage& message) {
  const auto* value = message.Body().Get<std::int64_t>();
  if (value == nullptr || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    throw std::invalid_argument(message.Name() +
                                ": the body is not an integer count: " + message.Body().ToString());
  }
  return static_cast<std::int32_t>(*value);
}

}  // namespace

std::vector<std::string> AppView::MessageList() {
  return {NotiConst::UPDATE_FAILED,     NotiConst::EXTRACT_FILE_NAME, NotiConst::EXTRACT_FINISH_ONE,
          NotiConst::EXTRACT_ALL_COUNT, NotiConst::UPDATE_SPEED,      NotiConst::UPDATE_FILE_NAME,
          NotiConst::UPDATE_FINISH_ONE, NotiConst::UPDATE_ALL_COUNT};
}

float AppView::BlendFor(int width, int height) {
  const float rate = static_cast<float>(height) / static_cast<float>(width);
  const double wide = rate;
  if (wide >= 13.0 / 6.0) return 0.0f;
  if (wide >= 2.0) return 0.2f;
  return 1.0f;
}

void AppView::Awake() {
  InitResolution();
  FindWidgets();
  RemoveMessage(*this, MessageList());
  RegisterMessage(*this, MessageList());
}

void AppView::InitResolution() {
  const engine::Screen& screen = world().screen();
  const int height = screen.height();
  const int width = screen.width();
  const float rate = static_cast<float>(height) / static_cast<float>(width);
  Util::Log("Screen.height:" + std::to_string(height));
  Util::Log("Screen.width:" + std::to_string(width));
  Util::Log("rate:" + FloatText(rate));
  engine::SceneObject* canvas = world().FindWithTag(FirstScene::CanvasTag);
  auto* scaler = canvas ? canvas->GetComponent<engine::ui::CanvasScaler>() : nullptr;
  if (scaler != nullptr) scaler->SetMatchWidthOrHeight(BlendFor(width, height));
}

void AppView::FindWidgets() {
  startPanel = Util::Child(world().FindWithTag(FirstScene::LayerRoot), FirstScene::StartPanel);
  engine::SceneObject* panel = startPanel.get();
  countText = Util::Get<engine::ui::Text>(panel, FirstScene::CountText);
  filenameText = Util::Get<engine::ui::Text>(panel, FirstScene::FileNameText);
  speedText = Util::Get<engine::ui::Text>(panel, FirstScene::SpeedText);
  progress = Util::Get<engine::ui::Slider>(panel, FirstScene::Slider);
}

void AppView::OnMessage(IMessage& received) { list.emplace_back(received.Name(), received.Body()); }

void AppView::Update() {
  if (list.empty()) return;
  // Off the queue first, so a message that fails is not met again.
  const Message next = std::move(list.front());
  list.pop_front();
  message = next.Name();
  HandleMessage(next);
}

// A message that names something: kept in a field, shown with a prefix.
struct AppView::TextRule {
  const char* message;
  std::string AppView::*field;
  engine::Handle<engine::ui::Text> AppView::*widget;
  const char* prefix;
};

// A message that moves a count: one more done, or the total.
struct AppView::CountRule {
  const char* message;
  std::int32_t AppView::*now;
  std::int32_t AppView::*all;
  bool setsTotal;
};

void AppView::HandleMessage(const Message& next) {
  static constexpr TextRule kTexts[] = {
      {NotiConst::EXTRACT_FILE_NAME, &AppView::extractFileName, &AppView::filenameText,
       "正在解压文件:"},
      {NotiConst::UPDATE_FILE_NAME, &AppView::updateFileName, &AppView::filenameText,
       "正在下载文件:"},
      {NotiConst::UPDATE_SPEED, &AppView::updateSpeed, &AppView::speedText, "速度:"},
  };
  static constexpr CountRule kCounts[] = {
      {NotiConst::EXTRACT_FINISH_ONE, &AppView::extractNowCount, &AppView::extractAllCount, false},
      {NotiConst::EXTRACT_ALL_COUNT, &AppView::extractNowCount, &AppView::extractAllCount, true},
      {NotiConst::UPDATE_FINISH_ONE, &AppView::updateNowCount, &AppView::updateAllCount, false},
      {NotiConst::UPDATE_ALL_COUNT, &AppView::updateNowCount, &AppView::updateAllCount, true},
  };
  const std::string& name = next.Name();
  if (name == NotiConst::UPDATE_FAILED) {
    SetText(filenameText, "更新失败!");
    return;
  }
  for (const TextRule& rule : kTexts) {
    if (name != rule.message) continue;
    this->*rule.field = next.Body().ToString();
    ShowSlider();
    SetText(this->*rule.widget, rule.prefix + this->*rule.field);
    return;
  }
  for (const CountRule& rule : kCounts) {
    if (name != rule.message) continue;
    // A total is shown as it stands; one more done moves the count first.
    if (rule.setsTotal) {
      this->*rule.all = IntegerBody(next);
    } else {
      ++(this->*rule.now);
    }
    ShowCount(this->*rule.now, this->*rule.all);
    return;
  }
  // Any other name has used up this frame's turn.
}

void AppView::ShowSlider() {
  if (engine::ui::Slider* slider = progress.get()) slider->sceneObject().SetActive(true);
}

void AppView::SetText(engine::Handle<engine::ui::Text>& widget, std::string text) {
  if (engine::ui::Text* shown = widget.get()) shown->SetText(std::move(text));
}

void AppView::ShowCount(std::int32_t now, std::int32_t all) {
  ShowSlider();
  // No total yet reads as nothing done, never as a division by zero.
  const float share = all == 0 ? 0.0f : static_cast<float>(now) / static_cast<float>(all);
  if (engine::ui::Slider* slider = progress.get()) slider->SetValue(share);
  SetText(countText, std::to_string(now) + "/" + std::to_string(all));
}

}  // namespace host
