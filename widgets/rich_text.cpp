#include "widgets/rich_text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/ui/unicode.h"
#include "engine/world.h"
#include "widgets/image_frame_animation.h"
#include "widgets/rich_text_parameters.h"
#include "widgets/rich_text_resource_manager.h"

namespace widgets {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::Rect;
using engine::ui::Regex;
using engine::ui::RegexMatch;

namespace {

constexpr char16_t kReplaceChar = u'\u00A0';

const Regex& ImageTagRegex() {
  static const Regex regex(u"<icon name=([^>" TESSEL_SPACE_CLASS u"]+)([^>]*)/>");
  return regex;
}

float Scale(std::u16string_view value) {
  double parsed = 0;
  if (!engine::ui::ParseDecimal(value, parsed)) return 0;
  return static_cast<float>(std::clamp(parsed, 0.0, double{RichTextImageInfo::kMaxScale}));
}

// From the rectangle's pivot to its centre: positions of child images are
// relative to the centre.
Vector2 PivotTerm(const engine::ui::RectNode& node) {
  const Vector2 size = node.size();
  return {size.x * (node.pivot().x - 0.5f), size.y * (node.pivot().y - 0.5f)};
}

}  // namespace

void RichTextImageInfo::SetValue(std::u16string_view key, std::u16string_view value) {
  if (key == u"w") {
    widthScale = Scale(value);
  } else if (key == u"h") {
    heightScale = Scale(value);
  } else if (key == u"n") {
    eventName = engine::ui::ToUtf8(value);
  } else if (key == u"p") {
    eventParameter = engine::ui::ToUtf8(value);
  } else if (key == u"c") {
    std::int64_t frames = 0;
    if (!engine::ui::ParseInteger(value, frames)) frames = 0;
    count = static_cast<int>(std::clamp<std::int64_t>(frames, 0, kMaxFrames));
  }
}

// What one layout works with: the settings, and the widget's rectangle.
struct RichText::Layout {
  engine::ui::TextGenerationSettings settings;
  float unit = 1;      // local units per generator unit
  float fontSize = 0;  // F, local units
  Rect rect;
  Vector2 pivotTerm;  // from the rectangle's pivot to its centre

  Vector2 Vertex(const std::vector<engine::ui::UIVertex>& verts, int index) const {
    const auto& p = verts[static_cast<std::size_t>(index)].position;
    return {p.x, p.y};
  }
};

std::u16string RichText::LayoutWithIcons(const Layout& layout) {
  engine::ui::TextGenerator& generator = cachedTextGenerator();
  engine::Log* log = &world().log();
  std::u16string text = engine::ui::ToUtf16(this->text());
  float blank = generator.GetPreferredWidth(std::u16string(1, kReplaceChar), layout.settings);
  if (!(blank > 0)) blank = 1;  // a font without a no-break space: one unit each
  imageInfoList_.clear();

  RegexMatch match;
  while (ImageTagRegex().Find(text, 0, match, log)) {
    RichTextImageInfo info;
    info.name = engine::ui::ToUtf8(match.Group(text, 1));
    ForEachParameter(
        match.Group(text, 2),
        [&](std::u16string_view key, std::u16string_view value) { info.SetValue(key, value); },
        log);
    info.size = {layout.fontSize * 0.5f * info.widthScale,
                 layout.fontSize * 0.5f * info.heightScale};
    info.startVertex = 4 * match.start;
    const double wanted = std::ceil(info.size.x / (layout.unit * blank));
    const int n = std::isfinite(wanted)
                      ? static_cast<int>(std::clamp(wanted, 0.0, double{kMaxPlaceholders}))
                      : 0;
    info.vertexLength = 4 * n;
    imageInfoList_.push_back(std::move(info));
    text.replace(static_cast<std::size_t>(match.start), static_cast<std::size_t>(match.length()),
                 static_cast<std::size_t>(n), kReplaceChar);
  }

  generator.Populate(text, layout.settings);
  auto cut = [&] { return static_cast<int>(generator.verts().size()) - 4; };
  int V = cut();
  for (std::size_t k = 0; k < imageInfoList_.size(); ++k) {
    const RichTextImageInfo& info = imageInfoList_[k];
    if (info.startVertex >= V || info.vertexLength == 0) continue;
    const auto& verts = generator.verts();
    const int end = info.startVertex + info.vertexLength;
    bool needsBreak =
        layout.unit * layout.Vertex(verts, std::min(end, V) - 2).x > layout.rect.xMax();
    for (int q = info.startVertex + 4; !needsBreak && q < end && q < V; q += 4) {
      needsBreak = layout.Vertex(verts, q).x < layout.Vertex(verts, q - 4).x;
    }
    if (!needsBreak) continue;
    text.insert(static_cast<std::size_t>(info.startVertex / 4), u"\r\n");
    for (std::size_t later = k; later < imageInfoList_.size(); ++later) {
      imageInfoList_[later].startVertex += 8;
    }
    generator.Populate(text, layout.settings);
    V = cut();
  }
  PlaceIcons(layout);
  isImageDirty_ = true;
  return text;
}

void RichText::PlaceIcons(const Layout& layout) {
  const auto& verts = cachedTextGenerator().verts();
  const int V = static_cast<int>(verts.size()) - 4;
  const float quarter = layout.fontSize * 0.25f;
  for (std::size_t k = imageInfoList_.size(); k-- > 0;) {
    RichTextImageInfo& info = imageInfoList_[k];
    if (info.startVertex >= V) {
      imageInfoList_.erase(imageInfoList_.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    const Vector2 v = layout.Vertex(verts, info.startVertex);
    info.position = {layout.unit * v.x + info.size.x * 0.5f + layout.pivotTerm.x,
                     layout.unit * v.y + quarter + layout.pivotTerm.y};
    info.color = Color::White();
    if (!info.eventName.empty()) {
      eventList_.push_back({{layout.unit * v.x, layout.unit * v.y + quarter - info.size.y * 0.5f,
                             info.size.x, info.size.y},
                            info.eventName,
                            info.eventParameter});
    }
  }
}

void RichText::ApplyUnderlineEffect(const RichTextUnderlineTag& tag, const Layout& layout) {
  const auto& verts = cachedTextGenerator().verts();
  const int V = static_cast<int>(verts.size()) - 4;
  const int s = tag.start;
  if (static_cast<long>(s) * 4 >= V) return;  // starts where the text was cut off
  const int last = static_cast<int>(std::min<long>(4L * tag.end + 4, V)) - 2;
  int i = 4 * s + 2;
  if (i > last) return;
  auto at = [&](int index) { return layout.Vertex(verts, index); };
  const float thickness = std::max(0.0f, tag.height);
  const float halfFont = layout.fontSize * 0.5f;
  float left = at(4 * s + 3).x;
  float bottom = at(4 * s + 3).y;
  float top = at(4 * s).y;
  float lineY = bottom;
  auto closeSegment = [&](int endVertex) {
    const float right = at(endVertex).x;
    bottom = std::min(bottom, at(endVertex).y);
    top = std::max(top, at(endVertex - 1).y);
    RichTextImageInfo bar;
    bar.size = {layout.unit * (right - left), thickness};
    bar.position = {layout.unit * left + bar.size.x * 0.5f + layout.pivotTerm.x,
                    layout.unit * bottom - thickness * 0.5f + layout.pivotTerm.y};
    bar.color = tag.color;
    imageInfoList_.push_back(bar);
    if (!tag.eventName.empty()) {
      eventList_.push_back(
          {{layout.unit * left, layout.unit * bottom, bar.size.x, layout.unit * (top - bottom)},
           tag.eventName,
           tag.eventParameter});
    }
  };
  while (i <= last) {
    const float d = std::fabs(at(i).y - lineY);
    const bool otherLine = layout.unit * d > halfFont;
    if (i == last || otherLine) {
      const int endVertex = (i == last && !otherLine) || i - 4 < 4 * s + 2 ? i : i - 4;
      closeSegment(endVertex);
      left = at(i + 1).x;
      bottom = at(i + 1).y;
      lineY = bottom;
      top = at(i - 2).y;  // each segment's area starts from its own first quad
      if (otherLine && i == last) i -= 4;
    } else {
      bottom = std::min(bottom, at(i).y);
      top = std::max(top, at(i - 1).y);
    }
    i += 4;
  }
}

void RichText::OnPopulateMesh(engine::ui::MeshBuilder& builder) {
  if (!font()) return;
  eventList_.clear();
  Layout layout;
  const engine::ui::RectNode& node = rectNode();
  layout.rect = node.rect();
  layout.settings = GetGenerationSettings(node.size());
  layout.unit = 1.0f / layout.settings.scaleFactor;
  layout.fontSize = fontSize();
  layout.pivotTerm = PivotTerm(node);

  std::u16string laid = LayoutWithIcons(layout);
  for (const auto& tag : richTextParser_.Parse(laid, &world().log())) {
    if (tag->tagType() == RichTextTagType::Underline) {
      ApplyUnderlineEffect(static_cast<const RichTextUnderlineTag&>(*tag), layout);
    }
  }
  AddBaseMesh(cachedTextGenerator().verts(), builder);
  SetMeshText(std::move(laid));
}

void RichText::ClickAt(Vector2 local) {
  for (auto it = eventList_.rbegin(); it != eventList_.rend(); ++it) {
    if (!it->rect.Contains(local)) continue;
    if (clickAction_) {
      // A copy: the listener may replace itself or destroy the widget.
      const ClickAction action = clickAction_;
      const RichTextEvent hit = *it;
      action(hit.name, hit.parameter);
    }
    return;
  }
}

void RichText::OnPointerClick(const engine::ui::PointerEventData& event) {
  if (auto local = engine::ui::ScreenPointToLocal(rectNode(), event.position)) ClickAt(*local);
}

void RichText::ReturnChildrenToPool() {
  auto& pool = RichTextResourceManager::Instance();
  std::vector<engine::SceneObject*> images;
  std::vector<engine::Transform*> pending(transform().children().begin(),
                                          transform().children().end());
  while (!pending.empty()) {
    engine::Transform* at = pending.back();
    pending.pop_back();
    if (at->sceneObject().GetComponent<engine::ui::Image>() != nullptr) {
      images.push_back(&at->sceneObject());
    }
    pending.insert(pending.end(), at->children().begin(), at->children().end());
  }
  for (engine::SceneObject* object : images) {
    const bool animated = object->GetComponent<ImageFrameAnimation>() != nullptr;
    pool.SetPoolObject(
        animated ? RichTextResourceType::ImageFrameAnimation : RichTextResourceType::Image,
        *object);
  }
}

void RichText::ShowImage(engine::SceneObject& object, Vector2 position, Vector2 size, Color color) {
  engine::ui::SetParentKeepingWorld(object.transform(), &transform());
  object.transform().SetLocalScale(engine::Vector3::One());
  auto* image = object.GetComponent<engine::ui::Image>();
  engine::ui::RectNode& node = image->rectNode();
  node.SetAnchorMin({0.5f, 0.5f});
  node.SetAnchorMax({0.5f, 0.5f});
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  image->SetColor(color);
}

void RichText::Update() {
  if (!isImageDirty_) return;
  isImageDirty_ = false;
  ReturnChildrenToPool();
  auto& pool = RichTextResourceManager::Instance();
  engine::World& owner = world();
  for (const RichTextImageInfo& info : imageInfoList_) {
    engine::SceneObject* object = nullptr;
    if (info.count != 0) {
      object = pool.GetPoolObject(owner, RichTextResourceType::ImageFrameAnimation);
      std::vector<std::string> names;
      for (int frame = 1; frame <= info.count; ++frame) {
        names.push_back(info.name + std::to_string(frame));
      }
      const engine::Handle<ImageFrameAnimation> animation(
          object->GetComponent<ImageFrameAnimation>());
      pool.LoadSprite(owner, names, [animation](ImageFrameAnimation::Sprites sprites) {
        if (animation) animation->Init(std::move(sprites), true, true, true, 0.1f);
      });
    } else {
      object = pool.GetPoolObject(owner, RichTextResourceType::Image);
      pool.SetSprite(info.name, *object->GetComponent<engine::ui::Image>());
    }
    ShowImage(*object, info.position, info.size, info.color);
  }
  if (!isShowClickArea_) return;
  const Vector2 pivotTerm = PivotTerm(rectNode());
  for (const RichTextEvent& area : eventList_) {
    engine::SceneObject* object = pool.GetPoolObject(owner, RichTextResourceType::Image);
    pool.SetSprite("", *object->GetComponent<engine::ui::Image>());
    const Vector2 centre = area.rect.center();
    ShowImage(*object, {centre.x + pivotTerm.x, centre.y + pivotTerm.y},
              {area.rect.width, area.rect.height}, Color::Clear());
  }
}

}  // namespace widgets
