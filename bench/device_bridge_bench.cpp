// The device bridge's two roads: a script's SDK call through the Java
// stand-in, and one cube report from the message bridge to the sample
// script's facelet string.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "device/bridge_environment.h"
#include "device/ve_sdk.h"
#include "engine/world.h"
#include "platform/java_bridge.h"
#include "platform/phone.h"
#include "platform/sdk_names.h"
#include "platform/sdk_world.h"
#include "scripting/bindings/bindings.h"
#include "scripting/state.h"
#include "scripting/values.h"

namespace {

constexpr const char* kMac = "5A:3C:00:00:00:01";

// A world with the phone's stand-ins, the VeSDK object and a script state
// whose module functions the callbacks reach.
struct Bench {
  Bench() {
    world.log().SetSink({});
    for (scripting::Binder binder :
         {scripting::BindDevice, scripting::BindPlatform, scripting::BindTwophase}) {
      binder(state);
    }
    auto& sdk = platform::SdkWorld::Instance();
    sdk.Reset();
    sdk.AttachBridge(&world.messages());
    sdk.AddCube("Cube", kMac, -40);
    world.CreateObject(std::string(platform::kSdkObjectName)).AddComponent<device::VeSDK>();
    device::SetBridgeEnvironment(
        {&phone, &world,
         [this](std::string_view module, std::string_view function,
                std::span<const engine::Value> args) -> std::optional<engine::Value::List> {
           auto fn = state.GetFunction(std::string(module) + "." + std::string(function));
           if (!fn) return std::nullopt;
           return scripting::CallWithValues(*fn, args);
         }});
  }
  ~Bench() {
    device::SetBridgeEnvironment({});
    platform::SdkWorld::Instance().Reset();
  }
  void RunSample(const std::string& file) {
    std::ifstream in(std::string(TESSEL_EXAMPLE_LUA) + file);
    std::stringstream text;
    text << in.rdbuf();
    state.DoString(text.str(), "=" + file);
  }

  engine::World world;
  platform::JavaBridge java;
  platform::Phone phone{java};
  scripting::State state;
};

void BM_BlueNotifyFromLua(benchmark::State& state) {
  Bench bench;
  scripting::LuaRef call = bench.state.Evaluate(
      "function() Tessel.VeSDK.BlueNotify('5A:3C:00:00:00:01', '7e5a0001', '7e5a0002') end");
  for (auto _ : state) {
    call.Call();
    bench.java.ClearCalls();  // the record would grow without end
  }
}
BENCHMARK(BM_BlueNotifyFromLua);

void BM_CubeReportToFacelets(benchmark::State& state) {
  Bench bench;
  bench.RunSample("Logic/BlueTooth.lua");
  auto& sdk = platform::SdkWorld::Instance();
  sdk.ConnectBlueTooth(kMac);
  bench.world.RunFrame(0);
  sdk.TurnCube("R U F'");
  const std::string report = sdk.StateReport(*sdk.FindCube(kMac));  // mixed
  engine::MessageBridge& messages = bench.world.messages();
  for (auto _ : state) {
    messages.Post(std::string(platform::kSdkObjectName), "OnCharacterChanged", report);
    bench.world.RunFrame(0);
  }
  std::string facelets;
  bench.state.Evaluate("function() return BlueTooth.lastFacelets end")
      .Call({}, [&](scripting::Stack& r) { facelets = r.String(1); });
  if (facelets.size() != 54) throw std::logic_error("the report did not decode");
}
BENCHMARK(BM_CubeReportToFacelets);

}  // namespace
