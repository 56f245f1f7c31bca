#pragma once
// RichText: a text that shows inline icons and underlined runs, each
// optionally clickable, over the text generator's own markup.
//
//   icon:      <icon name=star w=2 h=2 n=open p=7 c=3/>
//   underline: <material=underline c=#FF0000 h=2 n=ev p=arg>text</material>
//
// An icon reserves room with a run of no-break spaces and is drawn by a
// child image (a flip-book with "c"); an underline is one bar per line
// piece. The child images follow a layout one frame later, taken from and
// returned to the shared pool. A click inside an area calls the listener
// with the event name and parameter.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "widgets/rich_text_parser.h"

namespace widgets {

// One child image: an icon or one underline segment (local units).
struct RichTextImageInfo {
  std::string name;  // empty for underline segments
  engine::Vector2 size;
  // The centre, relative to the centre of the widget's rectangle.
  engine::Vector2 position;
  int startVertex = 0;
  int vertexLength = 0;
  engine::ui::Color color = engine::ui::Color::White();
  float widthScale = 1;
  float heightScale = 1;
  std::string eventName;
  std::string eventParameter;
  int count = 0;  // animation frames; 0 is a still image

  static constexpr float kMaxScale = 64;
  static constexpr int kMaxFrames = 256;
  // "w", "h": finite decimals (else 0), within [0, kMaxScale]; "n", "p":
  // the click event; "c": an integer (else 0), at most kMaxFrames, 0 when
  // not positive. Other keys are ignored; a later key wins.
  void SetValue(std::u16string_view key, std::u16string_view value);
};

// One click area, in the widget's local space.
struct RichTextEvent {
  engine::ui::Rect rect;
  std::string name;
  std::string parameter;
};

class RichText : public engine::ui::Text, public engine::ui::PointerClickHandler {
 public:
  using ClickAction = std::function<void(const std::string& name, const std::string& parameter)>;

  // The most placeholder characters one icon takes.
  static constexpr int kMaxPlaceholders = 1024;

  void SetListener(ClickAction action) { clickAction_ = std::move(action); }
  bool hasListener() const { return static_cast<bool>(clickAction_); }
  void OnPointerClick(const engine::ui::PointerEventData& event) override;
  // The same for a point in local space.
  void ClickAt(engine::Vector2 local);

  const std::vector<RichTextImageInfo>& imageInfoList() const { return imageInfoList_; }
  const std::vector<RichTextEvent>& eventList() const { return eventList_; }
  bool isImageDirty() const { return isImageDirty_; }
  bool isShowClickArea() const { return isShowClickArea_; }
  void SetShowClickArea(bool show) { isShowClickArea_ = show; }

  std::string TypeName() const override { return "RichText"; }

 protected:
  void OnPopulateMesh(engine::ui::MeshBuilder& builder) override;
  void Update() override;

 private:
  struct Layout;
  std::u16string LayoutWithIcons(const Layout& layout);
  void PlaceIcons(const Layout& layout);
  void ApplyUnderlineEffect(const RichTextUnderlineTag& tag, const Layout& layout);
  void ReturnChildrenToPool();
  void ShowImage(engine::SceneObject& object, engine::Vector2 position, engine::Vector2 size,
                 engine::ui::Color color);

  std::vector<RichTextImageInfo> imageInfoList_;
  std::vector<RichTextEvent> eventList_;
  bool isImageDirty_ = false;
  bool isShowClickArea_ = true;
  RichTextParser richTextParser_;
  ClickAction clickAction_;
};

}  // namespace widgets
