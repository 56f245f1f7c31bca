// One frame of a world holding 1,000 components that each have a per-frame
// and a late-frame callback.

#include <benchmark/benchmark.h>

#include "engine/world.h"

namespace {

class Counter : public engine::Component {
 public:
  std::int64_t updates = 0;

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { benchmark::DoNotOptimize(updates += 2); }
};

void BM_FrameOf1000Components(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 100; ++i) {
    engine::SceneObject& object = world.CreateObject("object " + std::to_string(i));
    for (int j = 0; j < 10; ++j) object.AddComponent<Counter>();
  }
  world.RunFrame(1.0 / 30);  // the starts
  for (auto _ : state) world.RunFrame(1.0 / 30);
}
BENCHMARK(BM_FrameOf1000Components);

}  // namespace
