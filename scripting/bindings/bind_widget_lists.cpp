// The list, pager and pointer-event script classes: Tessel.UIWarpContent
// with Tessel.UIWarpContent.OnInitializeItem, Tessel.UIWarpContentItem,
// Tessel.ScrollPage, Tessel.EventTriggerListener with
// Tessel.EventTriggerListener.VoidDelegate, Tessel.ScrollView and
// Tessel.PointerEvent. Script callbacks are protected calls: the widget logs
// what one raises and goes on. A callback is released when replaced or with
// its component, and once its interpreter has closed it is never called and
// reads as nil.

#include <memory>
#include <string>

#include "engine/ui/rect_node.h"
#include "engine/ui/scroll_view.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/scene_args.h"
#include "scripting/bindings/vector3_value.h"
#include "scripting/errors.h"
#include "scripting/values.h"
#include "widgets/event_trigger_listener.h"
#include "widgets/scroll_page.h"
#include "widgets/scroll_view_surface.h"
#include "widgets/ui_warp_content.h"

namespace scripting {
namespace {

using engine::ui::PointerEventData;
using engine::ui::RectNode;
using engine::ui::ScrollView;
using widgets::EventTriggerListener;
using widgets::ScrollPage;
using widgets::UIWarpContent;
using widgets::UIWarpContentItem;

// False once the function's interpreter has closed.
bool IsLive(const LuaRef& function) {
  try {
    return function.IsFunction();
  } catch (const LuaError&) {
    return false;
  }
}

// A script function made into a callback of one kind (the kinds are
// separate script classes).
template <int Kind>
class DelegateBox final : public engine::Boxed {
 public:
  DelegateBox(LuaRef function, std::string className)
      : function(std::make_shared<const LuaRef>(std::move(function))),
        className_(std::move(className)) {}
  std::string ToString() const override { return className_; }
  std::shared_ptr<const LuaRef> function;

 private:
  std::string className_;
};
using InitializeItemBox = DelegateBox<0>;
using VoidDelegateBox = DelegateBox<1>;

// The static makers are named OnInitializeItem and VoidDelegate; the
// callbacks they make are classes of their own beside them.
constexpr const char* kInitializeItemClass = "Tessel.UIWarpContent.InitializeItemCallback";
constexpr const char* kVoidDelegateClass = "Tessel.EventTriggerListener.VoidDelegateCallback";

// The C++ callables the widgets hold; named types, so a field can hand its
// script box back.
struct InitializeItemCall {
  std::shared_ptr<const InitializeItemBox> box;
  void operator()(engine::SceneObject& item, int index) const {
    if (!IsLive(*box->function)) return;
    box->function->Call([&](Stack& s) {
      PushEngineObject(s, &item);
      s.PushNumber(index);
    });
  }
};
struct VoidDelegateCall {
  std::shared_ptr<const VoidDelegateBox> box;
  void operator()(engine::SceneObject& object) const {
    if (!IsLive(*box->function)) return;
    box->function->Call([&](Stack& s) { PushEngineObject(s, &object); });
  }
};

struct PageChangedCall {
  std::shared_ptr<const LuaRef> function;
  void operator()(int pages, int index) const {
    if (!IsLive(*function)) return;
    function->Call([&](Stack& s) {
      s.PushNumber(pages);
      s.PushNumber(index);
    });
  }
};

// A delegate argument: the script class's box or a plain function (nil clears).
template <class Box>
std::shared_ptr<const Box> DelegateArg(const CallContext& c, int i, const char* className) {
  if (c.IsNil(i)) return nullptr;
  if (c.Kind(i) == ValueKind::kFunction)
    return std::make_shared<const Box>(c.Function(i), className);
  auto box = std::dynamic_pointer_cast<const Box>(BoxedAt(c, i));
  if (!box) throw ArgumentError(c.Describe(i) + ": a " + std::string(className) + " expected");
  return box;
}

template <class Call, class Field>
void PushDelegate(CallContext& c, const Field& field) {
  const Call* call = field.template target<Call>();
  if (call == nullptr || !IsLive(*call->box->function)) return c.PushNil();
  PushBoxed(c, call->box);
}

template <class Box, class Call, class Field>
void SetDelegate(const CallContext& c, Field& field, const char* className) {
  auto box = DelegateArg<Box>(c, 1, className);
  field = box ? Field(Call{std::move(box)}) : Field();
}

class PointerEventBox final : public engine::Boxed {
 public:
  explicit PointerEventBox(PointerEventData data) : data(data) {}
  std::string ToString() const override { return "Tessel.PointerEvent"; }
  PointerEventData data;
};

PointerEventData EventArg(const CallContext& c, int i) {
  auto box = std::dynamic_pointer_cast<const PointerEventBox>(BoxedAt(c, i));
  if (!box) throw ArgumentError(c.Describe(i) + ": a Tessel.PointerEvent expected");
  return box->data;
}

template <class T>
T* ComponentArg(const CallContext& c, int i, const char* className) {
  if (c.IsNil(i)) return nullptr;
  auto* component = dynamic_cast<T*>(EngineObjectAt(c, i));
  if (component == nullptr) throw ArgumentError(c.Describe(i) + ": a " + className + " expected");
  return component;
}

// A read-write number field of T.
template <class T, class V>
PropertyDef NumberField(std::string name, V T::*field) {
  return {std::move(name), [field](CallContext& c) { c.PushNumber(c.Self<T>()->*field); },
          [field](CallContext& c) {
            if constexpr (std::is_integral_v<V>) {
              c.Self<T>()->*field = c.Int32(1);
            } else {
              c.Self<T>()->*field = static_cast<V>(c.Number(1));
            }
          }};
}

void BindPointerEvent(State& state) {
  auto self = [](CallContext& c) {
    return dynamic_cast<const PointerEventBox*>(c.Self<const engine::Boxed>());
  };
  state.Register({.module = "Tessel",
                  .name = "PointerEvent",
                  .properties = {{"position",
                                  [self](CallContext& c) {
                                    const engine::Vector2 at = self(c)->data.position;
                                    PushVector3(c, {at.x, at.y, 0});
                                  }}},
                  .statics = {{"New", [](CallContext& c) {
                                 c.ExpectCount(2, 2);
                                 PushBoxed(c, std::make_shared<PointerEventBox>(PointerEventData{
                                                  {static_cast<float>(c.Number(1)),
                                                   static_cast<float>(c.Number(2))}}));
                               }}}});
  RegisterBoxedType<PointerEventBox>(state, "Tessel.PointerEvent");
}

void BindScrollView(State& state) {
  state.Register(
      {.module = "Tessel",
       .name = "ScrollView",
       .properties = {{"horizontalNormalizedPosition",
                       [](CallContext& c) {
                         c.PushNumber(c.Self<ScrollView>()->horizontalNormalizedPosition());
                       },
                       [](CallContext& c) {
                         c.Self<ScrollView>()->SetHorizontalNormalizedPosition(
                             static_cast<float>(c.Number(1)));
                       }},
                      {"verticalNormalizedPosition",
                       [](CallContext& c) {
                         c.PushNumber(c.Self<ScrollView>()->verticalNormalizedPosition());
                       },
                       [](CallContext& c) {
                         c.Self<ScrollView>()->SetVerticalNormalizedPosition(
                             static_cast<float>(c.Number(1)));
                       }},
                      {"content",
                       [](CallContext& c) { PushEngineObject(c, c.Self<ScrollView>()->content()); },
                       [](CallContext& c) {
                         c.Self<ScrollView>()->SetContent(
                             ComponentArg<RectNode>(c, 1, "Tessel.RectNode"));
                       }}},
       .component = true});
  RegisterEngineType<ScrollView>(state, "Tessel.ScrollView");
  state.Register({.module = "Tessel", .name = "RectNode", .component = true});
  RegisterEngineType<RectNode>(state, "Tessel.RectNode");
}

engine::Vector3 ContentLocal(const UIWarpContent& list) {
  engine::SceneObject* object = list.content ? list.content->object() : nullptr;
  return object ? object->transform().localPosition() : engine::Vector3{};
}

void BindUIWarpContent(State& state) {
  using L = UIWarpContent;
  auto intArg = [](auto method) {
    return [method](CallContext& c) { (c.Self<L>()->*method)(c.Int32(1)); };
  };
  state.Register(
      {.module = "Tessel",
       .name = "UIWarpContent",
       .methods = {{"Init",
                    [](CallContext& c) {
                      c.Self<L>()->Init(c.Int32(1), c.IsNil(2) ? 0 : c.Int32(2));
                    }},
                   {"ClearAll", [](CallContext& c) { c.Self<L>()->ClearAll(); }},
                   {"enableListener", [](CallContext& c) { c.Self<L>()->enableListener(); }},
                   {"disableListener", [](CallContext& c) { c.Self<L>()->disableListener(); }},
                   {"offsetScrollPosition",
                    [](CallContext& c) { PushVector3(c, c.Self<L>()->offsetScrollPosition()); }},
                   {"fixedScrollPosition",
                    [](CallContext& c) {
                      c.Self<L>()->fixedScrollPosition(Vector3Arg(c, 1), c.Int32(2));
                    }},
                   {"getScrollPosition",
                    [](CallContext& c) { PushVector3(c, ContentLocal(*c.Self<L>())); }},
                   {"UpdateItem", intArg(&L::UpdateItem)},
                   {"AddItem", intArg(&L::AddItem)},
                   {"DelItem", intArg(&L::DelItem)},
                   {"getLocalPositionByIndex",
                    [](CallContext& c) {
                      PushVector3(c, c.Self<L>()->getLocalPositionByIndex(c.Int32(1)));
                    }},
                   {"getCurScrollPerLineIndex",
                    [](CallContext& c) { c.PushNumber(c.Self<L>()->getCurScrollPerLineIndex()); }},
                   {"findCurrentIndexItem",
                    [](CallContext& c) {
                      PushEngineObject(c, c.Self<L>()->findCurrentIndexItem(c.Int32(1)));
                    }}},
       .properties =
           {{"onInitializeItem",
             [](CallContext& c) {
               PushDelegate<InitializeItemCall>(c, c.Self<L>()->onInitializeItem);
             },
             [](CallContext& c) {
               SetDelegate<InitializeItemBox, InitializeItemCall>(c, c.Self<L>()->onInitializeItem,
                                                                  kInitializeItemClass);
             }},
            {"arrangement",
             [](CallContext& c) { c.PushNumber(static_cast<int>(c.Self<L>()->arrangement)); },
             [](CallContext& c) {
               const int value = c.Int32(1);
               if (value != 0 && value != 1)
                 throw ArgumentError(c.Describe(1) + ": 0 or 1 expected");
               c.Self<L>()->arrangement = static_cast<L::Arrangement>(value);
             }},
            NumberField("maxPerLine", &L::maxPerLine),
            NumberField("cellWidth", &L::cellWidth),
            NumberField("cellHeight", &L::cellHeight),
            NumberField("cellWidthSpace", &L::cellWidthSpace),
            NumberField("cellHeightSpace", &L::cellHeightSpace),
            NumberField("viewCount", &L::viewCount),
            {"scrollRect",
             [](CallContext& c) {
               auto* surface =
                   dynamic_cast<widgets::ScrollViewSurface*>(c.Self<L>()->scrollRect.get());
               PushEngineObject(c, surface ? surface->view() : nullptr);
             },
             [](CallContext& c) {
               ScrollView* view = ComponentArg<ScrollView>(c, 1, "Tessel.ScrollView");
               c.Self<L>()->scrollRect = view ? widgets::SurfaceOf(*view) : nullptr;
             }},
            {"content",
             [](CallContext& c) {
               auto* content = dynamic_cast<widgets::RectContent*>(c.Self<L>()->content.get());
               PushEngineObject(c, content ? content->node() : nullptr);
             },
             [](CallContext& c) {
               RectNode* node = ComponentArg<RectNode>(c, 1, "Tessel.RectNode");
               c.Self<L>()->content = node ? widgets::ContentOf(*node) : nullptr;
             }},
            {"goItemPrefab",
             [](CallContext& c) { PushEngineObject(c, c.Self<L>()->goItemPrefab.get()); },
             [](CallContext& c) {
               c.Self<L>()->goItemPrefab = c.IsNil(1) ? nullptr : SceneObjectArg(c, 1);
             }},
            NumberField("Count", &L::count),
            NumberField("MaxCount", &L::maxCount),
            {"ScrollIndex", [](CallContext& c) { c.PushNumber(c.Self<L>()->ScrollIndex()); }}},
       .statics = {{"OnInitializeItem",
                    [](CallContext& c) {
                      PushBoxed(c, std::make_shared<const InitializeItemBox>(c.Function(1),
                                                                             kInitializeItemClass));
                    }}},
       .component = true});
  RegisterEngineType<L>(state, "Tessel.UIWarpContent");
  state.Register({.module = "Tessel.UIWarpContent", .name = "InitializeItemCallback"});
  RegisterBoxedType<InitializeItemBox>(state, kInitializeItemClass);

  state.Register(
      {.module = "Tessel",
       .name = "UIWarpContentItem",
       .properties =
           {{"Index", [](CallContext& c) { c.PushNumber(c.Self<UIWarpContentItem>()->Index()); },
             [](CallContext& c) { c.Self<UIWarpContentItem>()->SetIndex(c.Int32(1)); }},
            {"WarpContent",
             [](CallContext& c) { throw ScriptError(c.FunctionName() + " can only be written"); },
             [](CallContext& c) {
               c.Self<UIWarpContentItem>()->SetWarpContent(
                   ComponentArg<L>(c, 1, "Tessel.UIWarpContent"));
             }}},
       .component = true});
  RegisterEngineType<UIWarpContentItem>(state, "Tessel.UIWarpContentItem");
}

void BindScrollPage(State& state) {
  using P = ScrollPage;
  state.Register(
      {.module = "Tessel",
       .name = "ScrollPage",
       .methods = {{"OnPrevPage", [](CallContext& c) { c.Self<P>()->OnPrevPage(); }},
                   {"OnNextPage", [](CallContext& c) { c.Self<P>()->OnNextPage(); }},
                   {"SetPage", [](CallContext& c) { c.Self<P>()->SetPage(c.Int32(1)); }},
                   {"GetPage", [](CallContext& c) { c.PushNumber(c.Self<P>()->GetPage()); }},
                   {"OnBeginDrag",
                    [](CallContext& c) { c.Self<P>()->OnBeginDrag(EventArg(c, 1)); }},
                   {"OnEndDrag", [](CallContext& c) { c.Self<P>()->OnEndDrag(EventArg(c, 1)); }}},
       .properties = {NumberField("smooting", &P::smooting),
                      {"OnPageChanged",
                       [](CallContext& c) {
                         const auto* call = c.Self<P>()->OnPageChanged.target<PageChangedCall>();
                         if (call == nullptr || !IsLive(*call->function)) return c.PushNil();
                         c.PushRef(*call->function);
                       },
                       [](CallContext& c) {
                         std::optional<LuaRef> function = c.OptFunction(1);
                         c.Self<P>()->OnPageChanged =
                             function ? P::PageChanged(PageChangedCall{
                                            std::make_shared<const LuaRef>(std::move(*function))})
                                      : P::PageChanged();
                       }}},
       .component = true});
  RegisterEngineType<P>(state, "Tessel.ScrollPage");
}

void BindEventTriggerListener(State& state) {
  using E = EventTriggerListener;
  using Handler = void (E::*)(const PointerEventData&);
  auto handler = [](std::string name, Handler method) {
    return FunctionDef{std::move(name),
                       [method](CallContext& c) { (c.Self<E>()->*method)(EventArg(c, 1)); }};
  };
  auto field = [](std::string name, E::VoidDelegate E::*member) {
    return PropertyDef{
        std::move(name),
        [member](CallContext& c) { PushDelegate<VoidDelegateCall>(c, c.Self<E>()->*member); },
        [member](CallContext& c) {
          SetDelegate<VoidDelegateBox, VoidDelegateCall>(c, c.Self<E>()->*member,
                                                         kVoidDelegateClass);
        }};
  };
  state.Register(
      {.module = "Tessel",
       .name = "EventTriggerListener",
       .methods = {handler("OnPointerClick", &E::OnPointerClick),
                   handler("OnPointerDown", &E::OnPointerDown),
                   handler("OnPointerEnter", &E::OnPointerEnter),
                   handler("OnPointerExit", &E::OnPointerExit),
                   handler("OnPointerUp", &E::OnPointerUp), handler("OnDrag", &E::OnDrag),
                   handler("OnDrop", &E::OnDrop), handler("OnScroll", &E::OnScroll),
                   handler("OnUpdateSelected", &E::OnUpdateSelected),
                   handler("OnSelect", &E::OnSelect), handler("OnDeselect", &E::OnDeselect),
                   handler("OnMove", &E::OnMove)},
       .properties = {field("onClick", &E::onClick), field("onDown", &E::onDown),
                      field("onEnter", &E::onEnter), field("onExit", &E::onExit),
                      field("onUp", &E::onUp), field("onDrag", &E::onDrag),
                      field("onDrop", &E::onDrop), field("onScroll", &E::onScroll),
                      field("onUpdateSelected", &E::onUpdateSelected),
                      field("onSelect", &E::onSelect), field("onDeselect", &E::onDeselect),
                      field("onMove", &E::onMove)},
       .statics = {{"Get",
                    [](CallContext& c) { PushEngineObject(c, &E::Get(*SceneObjectArg(c, 1))); }},
                   {"VoidDelegate",
                    [](CallContext& c) {
                      PushBoxed(c, std::make_shared<const VoidDelegateBox>(c.Function(1),
                                                                           kVoidDelegateClass));
                    }}},
       .component = true});
  RegisterEngineType<E>(state, "Tessel.EventTriggerListener");
  state.Register({.module = "Tessel.EventTriggerListener", .name = "VoidDelegateCallback"});
  RegisterBoxedType<VoidDelegateBox>(state, kVoidDelegateClass);
}

}  // namespace

void BindWidgetLists(State& state) {
  BindPointerEvent(state);
  BindScrollView(state);
  BindUIWarpContent(state);
  BindScrollPage(state);
  BindEventTriggerListener(state);
}

}  // namespace scripting
