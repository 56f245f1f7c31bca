// The Lua host's hot paths: calling a script function from C++, reading a
// script from a registered package, opening a package from memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/random.h"
#include "engine/package.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/util/paths.h"
#include "scripting/bindings/bindings.h"
#include "testing/host_runtime.h"
#include "testing/temp_dir.h"

namespace {

// A world with "GameManager" and the Lua manager on it, logging nowhere.
struct LuaHost {
  explicit LuaHost(std::optional<host::PathSettings> paths = std::nullopt)
      : host_({.paths = std::move(paths), .binders = {scripting::BindHost}}) {
    world.log().SetSink({});
    world.CreateObject("GameManager");
    manager = host::Facade::AddManager<host::LuaManager>(host::ManagerName::Lua);
  }
  testkit::HostRuntime host_;
  engine::World& world = host_.world;
  host::LuaManager* manager = nullptr;
};

void BM_CallFunctionTwoArguments(benchmark::State& state) {
  LuaHost lua;
  lua.manager->lua->DoString("Game = { Add = function(a, b) return a + b end }");
  // Built once outside the loop, so the timing covers the call and not the making of this array.
  const engine::Value args[] = {1.5, 2};
  for (auto _ : state) benchmark::DoNotOptimize(lua.manager->CallFunction("Game.Add", args));
}
BENCHMARK(BM_CallFunctionTwoArguments);

std::vector<std::uint8_t> Text(std::size_t size, base::RandomSource& random) {
  static constexpr char kWords[][12] = {"local ",    "end\n",   "x = ", "1 ",
                                        "function ", "return ", "if ",  "then "};
  std::vector<std::uint8_t> text;
  while (text.size() < size) {
    const char* word = kWords[random.Next(8)];
    text.insert(text.end(), word, word + std::strlen(word));
  }
  text.resize(size);
  return text;
}

void BM_ReadFileFromPackage(benchmark::State& state) {
  testkit::TempDir data;
  base::RandomSource random(1);
  std::vector<engine::PackageInput> scripts;
  for (int k = 0; k < 20; ++k)
    scripts.push_back({"S" + std::to_string(k) + ".lua.bytes", Text(4096, random)});
  const auto bytes = engine::BuildPackage(scripts);
  std::filesystem::create_directories(data.path() / "lua");
  std::ofstream(data.path() / "lua/lua_logic.quarn", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  LuaHost lua(host::PathSettings{data.Slashed(), data.Slashed(), data.Slashed()});
  lua.manager->loader->AddBundle("lua/lua_logic.quarn");
  for (auto _ : state) benchmark::DoNotOptimize(lua.manager->loader->ReadFile("Logic/S7"));
}
BENCHMARK(BM_ReadFileFromPackage);

// 200 entries of 1 MiB in all: incompressible bytes, as images and sounds
// are (arg 0: a 1 MiB package), or script-like text that deflates about 7:1
// (arg 1).
void BM_OpenPackage(benchmark::State& state) {
  base::RandomSource random(2);
  const bool text = state.range(0) == 1;
  const std::size_t entrySize = (std::size_t{1} << 20) / 200;
  std::vector<engine::PackageInput> assets;
  for (int k = 0; k < 200; ++k) {
    std::vector<std::uint8_t> bytes =
        text ? Text(entrySize, random) : std::vector<std::uint8_t>(entrySize);
    if (!text)
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random.Next(256));
    assets.push_back({"A" + std::to_string(k) + ".bytes", std::move(bytes)});
  }
  const auto package = engine::BuildPackage(assets);
  engine::Log log;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Package::Open(package, "bench", log));
  state.counters["package_bytes"] = static_cast<double>(package.size());
}
BENCHMARK(BM_OpenPackage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
