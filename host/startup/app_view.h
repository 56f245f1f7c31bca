#pragma once
// The start panel: a view on the bus that queues the progress messages of
// unpacking (and of the switched-off update step) and shows one per frame on
// the panel's widgets, so the panel lags behind and goes on after start-up.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "host/bus/base.h"
#include "host/bus/message.h"

namespace host {

class AppView : public View {
 public:
  // Name of the message being handled.
  std::string message;
  // Received and not yet shown, first in first out.
  std::deque<Message> list;
  std::string extractFileName;
  std::int32_t extractNowCount = 0;
  std::int32_t extractAllCount = 0;
  std::string updateFileName;
  std::int32_t updateNowCount = 0;
  std::int32_t updateAllCount = 0;
  std::string updateSpeed;

  engine::Handle<engine::SceneObject> startPanel;
  engine::Handle<engine::ui::Text> countText;
  engine::Handle<engine::ui::Text> filenameText;
  engine::Handle<engine::ui::Text> speedText;
  engine::Handle<engine::ui::Slider> progress;

  // The eight progress messages, in their fixed order.
  static std::vector<std::string> MessageList();
  // The canvas blend for a screen: 0 (fit the width) for a rate h / w of at
  // least 13/6, 0.2 from 2, else 1 (fit the height).
  static float BlendFor(int width, int height);

  // Sets the canvas scaler of the object tagged "UICanvas" from the screen.
  void InitResolution();
  // Only queues the message.
  void OnMessage(IMessage& message) override;
  std::string TypeName() const override { return "AppView"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct TextRule;
  struct CountRule;
  void FindWidgets();
  void HandleMessage(const Message& next);
  void ShowSlider();
  void SetText(engine::Handle<engine::ui::Text>& widget, std::string text);
  // The slider and the count text for `now` of `all`.
  void ShowCount(std::int32_t now, std::int32_t all);
};

}  // namespace host
