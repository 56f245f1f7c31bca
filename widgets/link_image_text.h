#pragma once
// LinkImageText: a text with inline images written as the generator's quad
// tags and clickable links written as link tags:
//
//   <quad name=star size=20 width=1 />     an image of 20 x 20 on its square
//   <a href=home>Home</a>                  a click inside raises "home"
//
// Link tags are replaced by their inner text before layout (`outputText`),
// so link indices count that text. Marking the vertices dirty chooses the
// images' sprites and sizes; the mesh rebuild that follows places them on
// their squares, hides the squares and measures the link boxes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/event.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"

namespace widgets {

struct HrefInfo {
  int startIndex = 0;  // first vertex of the link's first character
  int endIndex = 0;    // last vertex of its last character
  std::string name;
  std::vector<engine::ui::Rect> boxes;  // local space, one per line piece
};

using HrefClickEvent = engine::ui::Event<std::string>;

class LinkImageText : public engine::ui::Text, public engine::ui::PointerClickHandler {
 public:
  // A sprite by name for a widget of `world`.
  using SpriteLoader = std::function<std::shared_ptr<engine::ui::Sprite>(engine::World& world,
                                                                         const std::string& name)>;

  // The loader every LinkImageText asks for a quad's sprite; without one,
  // the world's sprite registry is asked. Main thread.
  static SpriteLoader& funLoadSprite();

  void SetVerticesDirty() override;
  void OnPointerClick(const engine::ui::PointerEventData& event) override;
  void ClickAt(engine::Vector2 local);
  // The text with every link tag replaced by its inner text; records the
  // links.
  virtual std::u16string GetOutputText(std::u16string_view text);

  HrefClickEvent& onHrefClick() { return *onHrefClick_; }
  const std::shared_ptr<HrefClickEvent>& sharedOnHrefClick() const { return onHrefClick_; }
  // nullptr gives an empty event.
  void SetOnHrefClick(std::shared_ptr<HrefClickEvent> event) {
    onHrefClick_ = event ? std::move(event) : std::make_shared<HrefClickEvent>();
  }

  const std::u16string& outputText() const { return outputText_; }
  const std::vector<HrefInfo>& hrefInfos() const { return hrefInfos_; }
  const std::vector<int>& imagesVertexIndex() const { return imagesVertexIndex_; }
  const std::vector<engine::Handle<engine::ui::Image>>& imagesPool() const { return imagesPool_; }

  std::string TypeName() const override { return "LinkImageText"; }

 protected:
  void OnPopulateMesh(engine::ui::MeshBuilder& builder) override;

 private:
  void RefreshImages();
  engine::ui::Image& MakeImage();
  std::shared_ptr<engine::ui::Sprite> FindSprite(const std::string& name);
  void MeasureLinks(const engine::ui::MeshBuilder& builder);

  std::u16string outputText_;
  std::vector<engine::Handle<engine::ui::Image>> imagesPool_;
  std::vector<int> imagesVertexIndex_;
  std::vector<HrefInfo> hrefInfos_;
  std::shared_ptr<HrefClickEvent> onHrefClick_ = std::make_shared<HrefClickEvent>();
};

}  // namespace widgets
