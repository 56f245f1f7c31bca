// The widgets' script classes: RichText (global), Tessel.LinkImageText with
// Tessel.LinkImageText.HrefClickEvent, and Tessel.PointerEventData for the
// click handlers. Script callbacks run as protected calls; an error becomes
// one error line and the frame goes on. A callback whose interpreter has
// closed is never called again.

#include <memory>
#include <string>

#include "engine/ui/unicode.h"
#include "engine/world.h"
#include "scripting/bindings/bindings.h"
#include "scripting/errors.h"
#include "scripting/values.h"
#include "widgets/link_image_text.h"
#include "widgets/rich_text.h"

namespace scripting {

namespace {

using widgets::HrefClickEvent;
using widgets::LinkImageText;
using widgets::RichText;

// Scripts' event data for the click handlers: a screen point in pixels.
class PointerEventDataBox final : public engine::Boxed {
 public:
  explicit PointerEventDataBox(engine::ui::PointerEventData data) : data(data) {}
  std::string ToString() const override { return "Tessel.PointerEventData"; }
  engine::ui::PointerEventData data;
};

// A widget's link-click event as scripts hold it (shared with the widget).
class HrefClickEventBox final : public engine::Boxed {
 public:
  explicit HrefClickEventBox(std::shared_ptr<HrefClickEvent> event) : event(std::move(event)) {}
  std::string ToString() const override { return "Tessel.LinkImageText.HrefClickEvent"; }
  std::shared_ptr<HrefClickEvent> event;
};

// False once the function's interpreter has closed.
bool IsCallable(const LuaRef& function) {
  try {
    return function.IsFunction();
  } catch (const LuaError&) {
    return false;
  }
}

// A protected call; its error is one line of `log`.
void CallScript(const LuaRef& function, engine::Log& log, const std::string& label,
                const std::function<void(Stack&)>& pushArgs,
                const std::function<void(Stack&)>& readResults = {}) {
  if (!IsCallable(function)) return;
  try {
    function.Call(pushArgs, readResults);
  } catch (const LuaError& error) {
    log.Error(label + ": " + error.message());
  }
}

// Scripts' strings may hold any bytes; the text keeps valid UTF-8.
std::string CleanText(const CallContext& c, int i) {
  return engine::ui::ToUtf8(engine::ui::ToUtf16(c.String(i)));
}

engine::ui::PointerEventData EventDataArg(const CallContext& c, int i) {
  auto box = std::dynamic_pointer_cast<const PointerEventDataBox>(BoxedAt(c, i));
  if (!box) throw ArgumentError(c.Describe(i) + ": a Tessel.PointerEventData expected");
  return box->data;
}

std::shared_ptr<HrefClickEvent> HrefEventArg(const CallContext& c, int i) {
  if (c.IsNil(i)) return nullptr;
  auto box = std::dynamic_pointer_cast<const HrefClickEventBox>(BoxedAt(c, i));
  if (!box) throw ArgumentError(c.Describe(i) + ": a Tessel.LinkImageText.HrefClickEvent expected");
  return box->event;
}

HrefClickEventBox& HrefSelf(CallContext& c) {
  return const_cast<HrefClickEventBox&>(
      dynamic_cast<const HrefClickEventBox&>(*c.Self<const engine::Boxed>()));
}

template <class T>
PropertyDef TextProperty() {
  return {"text", [](CallContext& c) { c.PushString(c.Self<T>()->text()); },
          [](CallContext& c) { c.Self<T>()->SetText(CleanText(c, 1)); }};
}

// The script's sprite loader: the function and the sprite it answers with
// (a sprite name of the widget's registry).
std::shared_ptr<const LuaRef>& ScriptSpriteLoader() {
  static std::shared_ptr<const LuaRef> loader;
  return loader;
}

void SetScriptSpriteLoader(std::optional<LuaRef> function) {
  if (!function) {
    ScriptSpriteLoader().reset();
    LinkImageText::funLoadSprite() = nullptr;
    return;
  }
  auto shared = std::make_shared<const LuaRef>(std::move(*function));
  ScriptSpriteLoader() = shared;
  LinkImageText::funLoadSprite() = [shared](engine::World& world, const std::string& name) {
    std::shared_ptr<engine::ui::Sprite> sprite;
    CallScript(
        *shared, world.log(), "LinkImageText.funLoadSprite", [&](Stack& s) { s.PushString(name); },
        [&](Stack& r) {
          if (r.Count() >= 1 && r.Kind(1) == ValueKind::kString) {
            sprite = world.sprites().Find(r.String(1));
          }
        });
    return sprite;
  };
}

void BindPointerEventData(State& state) {
  auto self = [](CallContext& c) {
    return dynamic_cast<const PointerEventDataBox*>(c.Self<const engine::Boxed>());
  };
  state.Register(
      {.module = "Tessel",
       .name = "PointerEventData",
       .properties = {{"x", [self](CallContext& c) { c.PushNumber(self(c)->data.position.x); }},
                      {"y", [self](CallContext& c) { c.PushNumber(self(c)->data.position.y); }}},
       .statics = {{"New", [](CallContext& c) {
                      c.ExpectCount(2, 2);
                      PushBoxed(
                          c,
                          std::make_shared<PointerEventDataBox>(engine::ui::PointerEventData{
                              {static_cast<float>(c.Number(1)), static_cast<float>(c.Number(2))}}));
                    }}}});
  RegisterBoxedType<PointerEventDataBox>(state, "Tessel.PointerEventData");
}

void BindRichText(State& state) {
  state.Register(
      {.name = "RichText",
       .methods = {{"SetListener",
                    [](CallContext& c) {
                      RichText* widget = c.Self<RichText>();
                      auto function = std::make_shared<const LuaRef>(c.Function(1));
                      engine::World* world = &widget->world();
                      widget->SetListener(
                          [function, world](const std::string& name, const std::string& parameter) {
                            CallScript(*function, world->log(), "RichText listener", [&](Stack& s) {
                              s.PushString(name);
                              s.PushString(parameter);
                            });
                          });
                    }},
                   {"OnPointerClick",
                    [](CallContext& c) {
                      c.Self<RichText>()->OnPointerClick(EventDataArg(c, 1));
                    }}},
       .properties = {TextProperty<RichText>()},
       .component = true});
  RegisterEngineType<RichText>(state, "RichText");
}

void BindLinkImageText(State& state) {
  state.Register(
      {.module = "Tessel",
       .name = "LinkImageText",
       .methods = {{"SetVerticesDirty",
                    [](CallContext& c) { c.Self<LinkImageText>()->SetVerticesDirty(); }},
                   {"OnPointerClick",
                    [](CallContext& c) {
                      c.Self<LinkImageText>()->OnPointerClick(EventDataArg(c, 1));
                    }}},
       .properties = {TextProperty<LinkImageText>(),
                      {"onHrefClick",
                       [](CallContext& c) {
                         PushBoxed(c, std::make_shared<HrefClickEventBox>(
                                          c.Self<LinkImageText>()->sharedOnHrefClick()));
                       },
                       [](CallContext& c) {
                         c.Self<LinkImageText>()->SetOnHrefClick(HrefEventArg(c, 1));
                       }}},
       .staticProperties = {{"funLoadSprite",
                             [](CallContext& c) {
                               const auto& loader = ScriptSpriteLoader();
                               if (loader && IsCallable(*loader)) {
                                 c.PushRef(*loader);
                               } else {
                                 c.PushNil();
                               }
                             },
                             [](CallContext& c) { SetScriptSpriteLoader(c.OptFunction(1)); }}},
       .component = true});
  RegisterEngineType<LinkImageText>(state, "Tessel.LinkImageText");

  state.Register({.module = "Tessel.LinkImageText",
                  .name = "HrefClickEvent",
                  .methods = {{"AddListener",
                               [](CallContext& c) {
                                 auto function = std::make_shared<const LuaRef>(c.Function(1));
                                 HrefSelf(c).event->AddListener(
                                     [function](const std::string& name) {
                                       if (!IsCallable(*function)) return;
                                       // The widget logs what a listener raises.
                                       function->Call([&](Stack& s) { s.PushString(name); });
                                     });
                               }},
                              {"RemoveAllListeners",
                               [](CallContext& c) { HrefSelf(c).event->RemoveAllListeners(); }},
                              {"Invoke",
                               [](CallContext& c) {
                                 const std::string name = c.String(1);
                                 std::string failure;
                                 HrefSelf(c).event->Invoke(
                                     name, [&](const std::string& what) { failure = what; });
                                 if (!failure.empty()) throw ScriptError(failure);
                               }}},
                  .statics = {{"New", [](CallContext& c) {
                                 PushBoxed(c, std::make_shared<HrefClickEventBox>(
                                                  std::make_shared<HrefClickEvent>()));
                               }}}});
  RegisterBoxedType<HrefClickEventBox>(state, "Tessel.LinkImageText.HrefClickEvent");
}

}  // namespace

void BindWidgets(State& state) {
  BindPointerEventData(state);
  BindRichText(state);
  BindLinkImageText(state);
}

}  // namespace scripting
