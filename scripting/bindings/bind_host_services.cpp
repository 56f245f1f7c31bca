// Script classes of the host's components and services: script components,
// panels, buttons, sound, the timer service and the preferences.
#include <cmath>

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "engine/vector.h"
#include "engine/world.h"
#include "host/bus/host_world.h"
#include "host/panels/lua_behaviour.h"
#include "host/panels/lua_component.h"
#include "host/panels/panel_manager.h"
#include "host/services/sound_manager.h"
#include "host/services/timer_manager.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/scene_args.h"
#include "scripting/bindings/vector3_value.h"
#include "scripting/values.h"

namespace scripting {
namespace {

const Vector3Value& Vector3Self(CallContext& c) {
  return *dynamic_cast<const Vector3Value*>(c.Self<const engine::Boxed>());
}

float FloatArg(const CallContext& c, int i) { return static_cast<float>(c.Number(i)); }

void BindValues(State& state) {
  state.Register(
      {.module = "Tessel",
       .name = "Vector3",
       .properties = {{"x", [](CallContext& c) { c.PushNumber(Vector3Self(c).value.x); }},
                      {"y", [](CallContext& c) { c.PushNumber(Vector3Self(c).value.y); }},
                      {"z", [](CallContext& c) { c.PushNumber(Vector3Self(c).value.z); }}},
       .statics = {{"New", [](CallContext& c) {
                      c.ExpectCount(3, 3);
                      PushBoxed(c, std::make_shared<const Vector3Value>(engine::Vector3{
                                       FloatArg(c, 1), FloatArg(c, 2), FloatArg(c, 3)}));
                    }}}});
  RegisterBoxedType<Vector3Value>(state, "Tessel.Vector3");
  state.Register(
      {.module = "Tessel",
       .name = "AudioClip",
       .properties = {
           {"name", [](CallContext& c) { c.PushString(c.Self<engine::AudioClip>()->name()); }},
           {"length", [](CallContext& c) { c.PushNumber(c.Self<engine::AudioClip>()->length()); }},
       }});
  RegisterEngineType<engine::AudioClip>(state, "Tessel.AudioClip");
  state.Register({.module = "Tessel", .name = "Button", .component = true});
  RegisterEngineType<engine::ui::Button>(state, "Tessel.Button");
}

void BindComponents(State& state) {
  using host::LuaComponent;
  auto tableArg = [](const CallContext& c, int i) {
    if (c.Kind(i) != ValueKind::kTable) throw ArgumentError(c.Describe(i) + ": a table expected");
    return c.Ref(i);
  };
  auto pushInstance = [](CallContext& c, const LuaComponent* component) {
    if (component != nullptr && component->table.IsSet())
      c.PushRef(component->table);
    else
      c.PushNil();
  };
  state.Register({.module = "Tessel",
                  .name = "LuaComponent",
                  .properties = {{"table",
                                  [](CallContext& c) {
                                    const LuaComponent& self = *c.Self<LuaComponent>();
                                    if (self.table.IsSet())
                                      c.PushRef(self.table);
                                    else
                                      c.PushNil();
                                  },
                                  [](CallContext& c) {
                                    LuaComponent& self = *c.Self<LuaComponent>();
                                    if (c.IsNil(1))
                                      self.table.Release();
                                    else
                                      self.table = c.Ref(1);
                                  }}},
                  .statics = {{"Add",
                               [=](CallContext& c) {
                                 engine::SceneObject* go = SceneObjectArg(c, 1);
                                 const LuaRef cls = tableArg(c, 2);
                                 pushInstance(c, LuaComponent::Add(c.state(), *go, cls));
                               }},
                              {"Get",
                               [=](CallContext& c) {
                                 engine::SceneObject* go = SceneObjectArg(c, 1);
                                 const LuaRef cls = tableArg(c, 2);
                                 pushInstance(c, LuaComponent::Get(c.state(), *go, cls));
                               }}},
                  .component = true});
  RegisterEngineType<LuaComponent>(state, "Tessel.LuaComponent");

  using host::LuaBehaviour;
  auto optionalObject = [](const CallContext& c, int i) -> engine::SceneObject* {
    return c.IsNil(i) ? nullptr : SceneObjectArg(c, i);
  };
  state.Register(
      {.module = "Tessel",
       .name = "LuaBehaviour",
       .base = "View",
       .methods = {
           {"AddClick",
            [=](CallContext& c) {
              engine::SceneObject* go = optionalObject(c, 1);
              std::optional<LuaRef> func = c.OptFunction(2);
              if (go == nullptr || !func) return;
              c.Self<LuaBehaviour>()->AddClick(go, std::move(*func));
            }},
           {"RemoveClick",
            [=](CallContext& c) { c.Self<LuaBehaviour>()->RemoveClick(optionalObject(c, 1)); }},
           {"ClearClick", [](CallContext& c) { c.Self<LuaBehaviour>()->ClearClick(); }}}});
  RegisterEngineType<LuaBehaviour>(state, "Tessel.LuaBehaviour");

  using host::PanelManager;
  state.Register(
      {.module = "Tessel",
       .name = "PanelManager",
       .base = "Manager",
       .methods = {{"CreatePanel",
                    [](CallContext& c) {
                      PanelManager::PanelAction action;
                      if (std::optional<LuaRef> func = c.OptFunction(2)) {
                        auto shared = std::make_shared<const LuaRef>(std::move(*func));
                        action = [shared](engine::SceneObject& panel) {
                          shared->Call([&](Stack& s) { PushEngineObject(s, &panel); });
                        };
                      }
                      c.Self<PanelManager>()->CreatePanel(c.String(1), std::move(action));
                    }},
                   {"ClosePanel",
                    [](CallContext& c) { c.Self<PanelManager>()->ClosePanel(c.String(1)); }}}});
  RegisterEngineType<PanelManager>(state, "Tessel.PanelManager");
}

void BindSound(State& state) {
  using host::SoundManager;
  auto self = [](CallContext& c) { return c.Self<SoundManager>(); };
  state.Register(
      {.module = "Tessel",
       .name = "SoundManager",
       .base = "Manager",
       .methods = {
           {"LoadAudioClip",
            [self](CallContext& c) { PushEngineObject(c, self(c)->LoadAudioClip(c.String(1))); }},
           {"CanPlayBackSound",
            [self](CallContext& c) { c.PushBool(self(c)->CanPlayBackSound()); }},
           {"CanPlaySoundEffect",
            [self](CallContext& c) { c.PushBool(self(c)->CanPlaySoundEffect()); }},
           {"PlayBacksound",
            [self](CallContext& c) { self(c)->PlayBacksound(c.String(1), c.Bool(2)); }},
           {"Play",
            [self](CallContext& c) {
              engine::AudioClip* clip =
                  c.IsNil(1) ? nullptr : c.Object<engine::AudioClip>(1, "Tessel.AudioClip");
              self(c)->Play(clip, Vector3Arg(c, 2));
            }},
       }});
  RegisterEngineType<SoundManager>(state, "Tessel.SoundManager");
}

void BindTimer(State& state) {
  using host::TimerManager;
  auto self = [](CallContext& c) { return c.Self<TimerManager>(); };
  // Scripts cannot make a TimerInfo, so only "no entry" can reach these.
  auto entry = [self](void (TimerManager::*operation)(const std::shared_ptr<host::TimerInfo>&)) {
    return [self, operation](CallContext& c) {
      if (!c.IsNil(1)) throw ArgumentError(c.Describe(1) + ": scripts cannot make a TimerInfo");
      (self(c)->*operation)(nullptr);
    };
  };
  state.Register(
      {.module = "Tessel",
       .name = "TimerManager",
       .base = "Manager",
       .methods = {{"StartTimer", [self](CallContext& c) { self(c)->StartTimer(FloatArg(c, 1)); }},
                   {"StopTimer", [self](CallContext& c) { self(c)->StopTimer(); }},
                   {"AddTimerEvent", entry(&TimerManager::AddTimerEvent)},
                   {"RemoveTimerEvent", entry(&TimerManager::RemoveTimerEvent)},
                   {"StopTimerEvent", entry(&TimerManager::StopTimerEvent)},
                   {"ResumeTimerEvent", entry(&TimerManager::ResumeTimerEvent)}},
       .properties = {{"Interval", [self](CallContext& c) { c.PushNumber(self(c)->Interval()); },
                       [self](CallContext& c) { self(c)->SetInterval(FloatArg(c, 1)); }}}});
  RegisterEngineType<TimerManager>(state, "Tessel.TimerManager");
}

engine::Preferences& BoundPreferences(const CallContext& c) {
  engine::World* world = host::BoundWorld();
  if (world == nullptr) throw ScriptError(c.FunctionName() + ": no world is bound");
  return world->preferences();
}

void BindPreferences(State& state) {
  using Prefs = engine::Preferences;
  auto with = [](void (*body)(Prefs&, CallContext&)) {
    return [body](CallContext& c) { body(BoundPreferences(c), c); };
  };
  state.Register(
      {.module = "Tessel",
       .name = "Preferences",
       .statics = {
           {"GetInt", with([](Prefs& p, CallContext& c) {
              c.PushNumber(p.GetInt(c.String(1), c.IsNil(2) ? 0 : c.Int32(2)));
            })},
           {"GetFloat", with([](Prefs& p, CallContext& c) {
              c.PushNumber(p.GetFloat(c.String(1), c.IsNil(2) ? 0.0f : FloatArg(c, 2)));
            })},
           {"GetString", with([](Prefs& p, CallContext& c) {
              c.PushString(p.GetString(c.String(1), c.IsNil(2) ? "" : c.String(2)));
            })},
           {"SetInt", with([](Prefs& p, CallContext& c) { p.SetInt(c.String(1), c.Int32(2)); })},
           {"SetFloat",
            with([](Prefs& p, CallContext& c) { p.SetFloat(c.String(1), FloatArg(c, 2)); })},
           {"SetString",
            with([](Prefs& p, CallContext& c) { p.SetString(c.String(1), c.String(2)); })},
           {"HasKey", with([](Prefs& p, CallContext& c) { c.PushBool(p.HasKey(c.String(1))); })},
           {"DeleteKey", with([](Prefs& p, CallContext& c) { p.DeleteKey(c.String(1)); })},
           {"Save", with([](Prefs& p, CallContext&) { p.Save(); })},
       }});
}

}  // namespace

void BindHostServices(State& state) {
  BindValues(state);
  BindComponents(state);
  BindSound(state);
  BindTimer(state);
  BindPreferences(state);
}

}  // namespace scripting
