// Bus dispatch cost: a command-bound name, and a name one of 100 views wants.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/world.h"
#include "host/bus/base.h"
#include "host/startup/app_facade.h"
#include "testing/host_runtime.h"

namespace {

// Kept at file scope because the command is registered by type, which leaves the benchmark no
// instance to read a count from.
int executed = 0;
class CountingCommand : public host::ControllerCommand {
 public:
  void Execute(host::IMessage& /*message*/) override { ++executed; }
};

class CountingView : public host::View {
 public:
  void OnMessage(host::IMessage& /*message*/) override { ++received; }
  int received = 0;
};

void BM_SendToCommand(benchmark::State& state) {
  testkit::HostRuntime host;
  host::AppFacade& facade = host::AppFacade::Instance();
  facade.RegisterCommand<CountingCommand>("BenchCommand");
  for (auto _ : state) facade.SendMessageCommand("BenchCommand");
  facade.RemoveCommand("BenchCommand");
  benchmark::DoNotOptimize(executed);
}
BENCHMARK(BM_SendToCommand);

void BM_SendToOneOf100Views(benchmark::State& state) {
  testkit::HostRuntime host;
  engine::SceneObject& object = host.world.CreateObject("views");
  host::AppFacade& facade = host::AppFacade::Instance();
  CountingView* wanted = nullptr;
  for (int i = 0; i < 100; ++i) {
    auto* view = object.AddComponent<CountingView>();
    const std::string id = std::to_string(i);
    view->RegisterMessage(*view, {"PROGRESS_" + id, "COUNT_" + id, "NAME_" + id});
    if (i == 73) wanted = view;
  }
  for (auto _ : state) facade.SendMessageCommand("COUNT_73", 1);
  if (wanted->received != static_cast<int>(state.iterations()))
    state.SkipWithError("lost messages");
}
BENCHMARK(BM_SendToOneOf100Views);

}  // namespace
