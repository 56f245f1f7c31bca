// The host's script-facing services: a frame of 100 script components,
// a button click reaching a bound script function, opening 2 s clips from
// memory, and a pool's get and return.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/panels/lua_behaviour.h"
#include "host/panels/lua_component.h"
#include "host/services/object_pool_manager.h"
#include "scripting/bindings/bindings.h"
#include "testing/host_runtime.h"
#include "tools/sound_writer.h"

namespace {

// A world with a Lua manager whose state has the host's classes.
struct ScriptWorld {
  ScriptWorld() {
    world.log().SetSink({});
    world.CreateObject(host::ManagerName::Game);
    lua = host::Facade::AddManager<host::LuaManager>(host::ManagerName::Lua);
  }
  scripting::State& state() { return *lua->lua; }

  testkit::HostRuntime host{
      {.binders = {scripting::BindHost, scripting::BindHostServices}, .memoryFiles = true}};
  engine::World& world = host.world;
  host::LuaManager* lua = nullptr;
};

void BM_FrameOf100LuaComponentUpdates(benchmark::State& state) {
  ScriptWorld scripts;
  scripts.state().DoString(R"(
    updates = 0
    Spinner = {}
    Spinner.__index = Spinner
    function Spinner.New(cls) return setmetatable({angle = 0}, cls) end
    function Spinner:Update(go) self.angle = self.angle + 1 updates = updates + 1 end)");
  const scripting::LuaRef spinner = scripts.state().Evaluate("Spinner");
  for (int i = 0; i < 100; ++i) {
    engine::SceneObject& object = scripts.world.CreateObject("spinner" + std::to_string(i));
    host::LuaComponent::Add(scripts.state(), object, spinner);
  }
  scripts.world.RunFrame(1.0 / 30);  // the starts
  for (auto _ : state) scripts.world.RunFrame(1.0 / 30);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameOf100LuaComponentUpdates)->Unit(benchmark::kMicrosecond);

void BM_ButtonClickToABoundScriptFunction(benchmark::State& state) {
  ScriptWorld scripts;
  engine::SceneObject& panel = scripts.world.CreateObject("PromptPanel");
  auto* behaviour = panel.AddComponent<host::LuaBehaviour>();
  engine::SceneObject& ok = scripts.world.CreateObject("OkButton", &panel);
  auto* button = ok.AddComponent<engine::ui::Button>();
  scripts.state().DoString("clicks = 0");
  behaviour->AddClick(&ok, scripts.state().Evaluate("function(go) clicks = clicks + 1 end"));
  for (auto _ : state) button->Click();
}
BENCHMARK(BM_ButtonClickToABoundScriptFunction);

void OpenClip(benchmark::State& state, tools::SoundFormat format) {
  const std::vector<std::uint8_t> bytes = tools::WriteSound({format, 1, 22050, 44100});  // 2 s
  engine::Log log;
  for (auto _ : state) {
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Decode(bytes, "bgm.ogg", log);
    if (!clip) state.SkipWithError("no clip");
    benchmark::DoNotOptimize(clip);
  }
}
void BM_OpenTwoSecondOggFromMemory(benchmark::State& state) {
  OpenClip(state, tools::SoundFormat::kOggVorbis);
}
BENCHMARK(BM_OpenTwoSecondOggFromMemory)->Unit(benchmark::kMicrosecond);
void BM_OpenTwoSecondWavFromMemory(benchmark::State& state) {
  OpenClip(state, tools::SoundFormat::kWavPcm16);
}
BENCHMARK(BM_OpenTwoSecondWavFromMemory)->Unit(benchmark::kMicrosecond);

struct Particle {
  float x = 0;
};

void BM_PoolGetAndReturn(benchmark::State& state) {
  host::ObjectPool<Particle> pool(nullptr, nullptr);
  for (int i = 0; i < 16; ++i) pool.Release(std::make_shared<Particle>());
  for (auto _ : state) {
    std::shared_ptr<Particle> particle = pool.Get();
    benchmark::DoNotOptimize(particle.get());
    pool.Release(std::move(particle));
  }
}
BENCHMARK(BM_PoolGetAndReturn);

void BM_SceneObjectPoolGetAndReturn(benchmark::State& state) {
  testkit::HostRuntime host({.memoryFiles = true});
  engine::World& world = host.world;
  world.log().SetSink({});
  world.CreateObject(host::ManagerName::Game);
  auto* pools = host::Facade::AddManager<host::ObjectPoolManager>(host::ManagerName::ObjectPool);
  engine::ObjectTemplate bullet;
  bullet.name = "Bullet";
  pools->CreatePool("bullets", 16, 16, bullet);
  for (auto _ : state) {
    engine::SceneObject* object = pools->Get("bullets");
    pools->Release("bullets", object);
  }
}
BENCHMARK(BM_SceneObjectPoolGetAndReturn);

}  // namespace
