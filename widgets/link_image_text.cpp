#include "widgets/link_image_text.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/unicode.h"
#include "engine/world.h"

namespace widgets {

using engine::Vector2;
using engine::ui::Regex;
using engine::ui::RegexMatch;

namespace {

const Regex& ImageRegex() {
  static const Regex regex(
      u"<quad name=(.+?) size=([0-9]*\\.?[0-9]+%?) width=([0-9]*\\.?[0-9]+%?) />", Regex::kDotAll);
  return regex;
}

const Regex& HrefRegex() {
  static const Regex regex(u"<a href=([^>\\n" TESSEL_SPACE_CLASS u"]+)>(.*?)(</a>)",
                           Regex::kDotAll);
  return regex;
}

}  // namespace

LinkImageText::SpriteLoader& LinkImageText::funLoadSprite() {
  static SpriteLoader loader;
  return loader;
}

std::u16string LinkImageText::GetOutputText(std::u16string_view text) {
  // One builder for every conversion: it keeps its capacity.
  static std::u16string builder;
  builder.clear();
  hrefInfos_.clear();
  std::size_t p = 0;
  for (const RegexMatch& match : HrefRegex().FindAll(text, &world().log())) {
    builder.append(text.substr(p, static_cast<std::size_t>(match.start) - p));
    const std::u16string_view inner = match.Group(text, 2);
    HrefInfo info;
    info.startIndex = 4 * static_cast<int>(builder.size());
    info.endIndex = 4 * static_cast<int>(builder.size() + inner.size()) - 1;
    info.name = engine::ui::ToUtf8(match.Group(text, 1));
    hrefInfos_.push_back(std::move(info));
    builder.append(inner);
    p = static_cast<std::size_t>(match.end);
  }
  builder.append(text.substr(std::min(p, text.size())));
  return builder;
}

void LinkImageText::SetVerticesDirty() {
  engine::ui::Text::SetVerticesDirty();
  RefreshImages();
}

engine::ui::Image& LinkImageText::MakeImage() {
  engine::SceneObject& object = world().CreateObject("Image", &sceneObject());
  object.SetLayer(sceneObject().layer());
  object.transform().SetLocalScale(engine::Vector3::One());
  auto* image = object.AddComponent<engine::ui::Image>();
  auto& node = image->rectNode();
  // Placed from the widget's pivot, whatever the widget's anchors.
  node.SetAnchorMin(rectNode().pivot());
  node.SetAnchorMax(rectNode().pivot());
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition({0, 0});
  return *image;
}

std::shared_ptr<engine::ui::Sprite> LinkImageText::FindSprite(const std::string& name) {
  if (const SpriteLoader& loader = funLoadSprite()) return loader(world(), name);
  return world().sprites().Find(name);
}

void LinkImageText::RefreshImages() {
  outputText_ = GetOutputText(engine::ui::ToUtf16(text()));
  imagesVertexIndex_.clear();
  const auto matches = ImageRegex().FindAll(outputText_, &world().log());
  for (std::size_t k = 0; k < matches.size(); ++k) {
    const RegexMatch& match = matches[k];
    imagesVertexIndex_.push_back(4 * match.start + 3);
    std::erase_if(imagesPool_, [](const auto& image) { return !image; });
    if (imagesPool_.empty()) {
      for (engine::Transform* child : transform().children()) {
        if (!child->sceneObject().activeSelf()) continue;
        if (auto* image = child->sceneObject().GetComponent<engine::ui::Image>()) {
          imagesPool_.emplace_back(image);
        }
      }
    }
    while (imagesPool_.size() <= k) imagesPool_.emplace_back(&MakeImage());
    engine::ui::Image& image = *imagesPool_[k];
    const std::string name = engine::ui::ToUtf8(match.Group(outputText_, 1));
    const float size = engine::ui::QuadTagSize(match.Group(outputText_, 2), fontSize());
    if (!image.sprite() || image.sprite()->name != name) image.SetSprite(FindSprite(name));
    image.rectNode().SetSize({size, size});
    image.SetEnabled(true);
  }
  for (std::size_t k = matches.size(); k < imagesPool_.size(); ++k) {
    if (imagesPool_[k]) imagesPool_[k]->SetEnabled(false);
  }
}

void LinkImageText::OnPopulateMesh(engine::ui::MeshBuilder& builder) {
  if (!font()) return;
  engine::ui::TextGenerator& generator = cachedTextGenerator();
  generator.Populate(outputText_, GetGenerationSettings(rectNode().size()));
  AddBaseMesh(generator.verts(), builder);
  SetMeshText(outputText_);

  const int count = builder.currentVertCount();
  for (std::size_t k = 0; k < imagesVertexIndex_.size(); ++k) {
    const int v = imagesVertexIndex_[k];
    if (v >= count || k >= imagesPool_.size() || !imagesPool_[k]) continue;
    engine::ui::Image& image = *imagesPool_[k];
    const Vector2 size = image.rectNode().size();
    engine::ui::UIVertex corner;
    builder.PopulateUIVertex(corner, v);
    image.rectNode().SetAnchoredPosition(
        {corner.position.x + size.x * 0.5f, corner.position.y + size.y * 0.5f});
    engine::ui::UIVertex topLeft;
    builder.PopulateUIVertex(topLeft, v - 3);
    corner.position = topLeft.position;  // the square draws nothing
    for (int j = v - 2; j <= v; ++j) builder.SetUIVertex(corner, j);
  }
  imagesVertexIndex_.clear();
  MeasureLinks(builder);
}

void LinkImageText::MeasureLinks(const engine::ui::MeshBuilder& builder) {
  const int count = builder.currentVertCount();
  auto point = [&](int index) {
    engine::ui::UIVertex vertex;
    builder.PopulateUIVertex(vertex, index);
    return Vector2{vertex.position.x, vertex.position.y};
  };
  for (HrefInfo& info : hrefInfos_) {
    info.boxes.clear();
    if (info.startIndex >= count) continue;
    const Vector2 first = point(info.startIndex);
    engine::ui::Rect box{first.x, first.y, 0, 0};
    for (int i = info.startIndex + 1; i < info.endIndex && i < count; ++i) {
      const Vector2 p = point(i);
      if (p.x < box.xMin()) {
        info.boxes.push_back(box);
        box = {p.x, p.y, 0, 0};
        continue;
      }
      const float xMin = box.xMin();
      const float yMin = std::min(box.yMin(), p.y);
      const float xMax = std::max(box.xMax(), p.x);
      const float yMax = std::max(box.yMax(), p.y);
      box = {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    info.boxes.push_back(box);
  }
}

void LinkImageText::ClickAt(Vector2 local) {
  for (const HrefInfo& info : hrefInfos_) {
    for (const engine::ui::Rect& box : info.boxes) {
      if (!box.Contains(local)) continue;
      // Copies: a listener may change the text or destroy the widget.
      const std::string name = info.name;
      const std::string label = ToString();
      const std::shared_ptr<HrefClickEvent> event = onHrefClick_;
      engine::World& owner = world();
      event->Invoke(name, [&](const std::string& what) {
        owner.log().Error(label + " onHrefClick: " + what);
      });
      return;
    }
  }
}

void LinkImageText::OnPointerClick(const engine::ui::PointerEventData& event) {
  if (auto local = engine::ui::ScreenPointToLocal(rectNode(), event.position)) ClickAt(*local);
}

}  // namespace widgets
