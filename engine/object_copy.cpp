#include "engine/object_copy.h"

#include <typeinfo>

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {
namespace {

// Adds a T to `target` whose settings `copy` takes from `original`, before
// its creation callback runs; false when `original` is not exactly a T (a
// subclass has settings of its own that this copy would lose).
template <class T, class F>
bool CopyAs(const Component& original, SceneObject& target, F&& copy) {
  if (typeid(original) != typeid(T)) return false;
  const auto& from = static_cast<const T&>(original);
  target.AddComponentWithHook<T>([&](T& to) { copy(from, to); });
  return true;
}

using Copier = bool (*)(const Component&, SceneObject&);

void CopyRect(const ui::RectNode& from, ui::RectNode& to) {
  to.SetAnchorMin(from.anchorMin());
  to.SetAnchorMax(from.anchorMax());
  to.SetPivot(from.pivot());
  to.SetSizeDelta(from.sizeDelta());
  to.SetAnchoredPosition(from.anchoredPosition());
}

void CopyGraphic(const ui::Graphic& from, ui::Graphic& to) {
  to.SetColor(from.color());
  to.SetRaycastTarget(from.raycastTarget());
}

constexpr Copier kCopiers[] = {
    [](const Component& c, SceneObject& o) {
      if (typeid(c) != typeid(ui::RectNode)) return false;
      // A graphic copied before it may have added the object's one rectangle.
      if (auto* added = o.GetComponent<ui::RectNode>()) {
        CopyRect(static_cast<const ui::RectNode&>(c), *added);
        return true;
      }
      return CopyAs<ui::RectNode>(c, o, CopyRect);
    },
    [](const Component& c, SceneObject& o) {
      return CopyAs<ui::Text>(c, o, [](const ui::Text& from, ui::Text& to) {
        CopyGraphic(from, to);
        to.SetText(from.text());
        to.SetFont(from.font());
        to.SetFontSize(from.fontSize());
        to.SetAlignment(from.alignment());
        to.SetLineSpacing(from.lineSpacing());
        to.SetSupportRichText(from.supportRichText());
        to.SetHorizontalOverflow(from.horizontalOverflow());
        to.SetVerticalOverflow(from.verticalOverflow());
      });
    },
    [](const Component& c, SceneObject& o) {
      return CopyAs<ui::Image>(c, o, [](const ui::Image& from, ui::Image& to) {
        CopyGraphic(from, to);
        to.SetSprite(from.sprite());
      });
    },
    [](const Component& c, SceneObject& o) {
      return CopyAs<ui::Button>(c, o, [](const ui::Button&, ui::Button&) {});
    },
    [](const Component& c, SceneObject& o) {
      return CopyAs<ui::Slider>(c, o, [](const ui::Slider& from, ui::Slider& to) {
        to.SetRange(from.minValue(), from.maxValue());
        to.SetValue(from.value());
      });
    },
    [](const Component& c, SceneObject& o) {
      return CopyAs<ui::CanvasScaler>(c, o, [](const ui::CanvasScaler& from, ui::CanvasScaler& to) {
        to.SetMatchWidthOrHeight(from.matchWidthOrHeight());
      });
    },
    [](const Component& c, SceneObject& o) {
      return CopyAs<AudioSource>(c, o, [](const AudioSource& from, AudioSource& to) {
        to.SetClip(from.clip());
        to.SetLoop(from.loop());
      });
    },
};

void CopyComponents(const SceneObject& original, SceneObject& target) {
  for (const Component* component : original.GetComponents<Component>()) {
    for (Copier copier : kCopiers) {
      if (copier(*component, target)) break;
    }
  }
}

SceneObject& CopyTree(const SceneObject& original, Transform* parent) {
  World& world = original.world();
  SceneObject& copy =
      world.CreateObject(original.name(), parent ? &parent->sceneObject() : nullptr);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  copy.SetActive(original.activeSelf());
  const Transform& from = original.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());
  CopyComponents(original, copy);
  // A copy of the children list: a creation callback may change the original.
  const std::vector<Transform*> children = from.children();
  for (const Transform* child : children) {
    if (child->IsAlive()) CopyTree(child->sceneObject(), &copy.transform());
  }
  return copy;
}

}  // namespace

SceneObject& CopyObject(const SceneObject& original, Transform* parent) {
  // Made at the root and moved last, so a parent inside the original's own
  // tree never sees the copy while the children are copied.
  SceneObject& copy = CopyTree(original, nullptr);
  if (parent != nullptr && copy.transform().SetParent(parent)) {
    // A rectangle keeps its anchored position in the new parent's rectangle.
    if (auto* node = copy.GetComponent<ui::RectNode>()) node->ApplyLayout();
  }
  return copy;
}

}  // namespace engine
