// The recycling list on the engine's scroll view: one frame per iteration
// that moves the content one line, back and forth in the middle of the
// list, with a C++ fill that sets the item's text or a script fill; and
// Init at each size. A grid of 3 per line, 100 x 50 cells, 8 lines alive.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "scripting/bindings/bindings.h"
#include "scripting/state.h"
#include "scripting/values.h"
#include "testing/scroll_rig.h"
#include "widgets/scroll_view_surface.h"
#include "widgets/ui_warp_content.h"

namespace {

constexpr float kLine = 50;

struct ListBench {
  explicit ListBench(int rows) {
    engine::SceneObject& item = world.CreateObject("ItemTemplate");
    auto* cell = item.AddComponent<engine::ui::RectNode>();
    cell->SetAnchorMin({0, 1});
    cell->SetAnchorMax({0, 1});
    cell->SetPivot({0, 1});
    cell->SetSizeDelta({100, 50});
    item.AddComponent<engine::ui::Text>();
    rig.view.horizontal = false;
    list = rig.view.sceneObject().AddComponent<widgets::UIWarpContent>();
    list->arrangement = widgets::UIWarpContent::Arrangement::Vertical;
    list->maxPerLine = 3;
    list->cellWidth = 100;
    list->cellHeight = 50;
    list->viewCount = 8;
    list->scrollRect = widgets::SurfaceOf(rig.view);
    list->content = widgets::ContentOf(rig.content);
    list->goItemPrefab = &item;
    this->rows = rows;
  }
  void UseTextFill() {
    list->onInitializeItem = [this](engine::SceneObject& object, int index) {
      object.GetComponent<engine::ui::Text>()->SetText(std::to_string(index));
      ++fills;
    };
  }
  void UseScriptFill() {
    state = std::make_unique<scripting::State>();
    scripting::BindHost(*state);
    scripting::BindHostServices(*state);
    scripting::BindWidgetLists(*state);
    state->DoString("seen = {}");
    state
        ->Evaluate(R"lua(function(list)
        list.onInitializeItem = Tessel.UIWarpContent.OnInitializeItem(function(obj, index)
          seen[index % 64 + 1] = index
        end)
      end)lua")
        .Call([&](scripting::Stack& s) { scripting::PushEngineObject(s, list); });
  }
  // Scrolls to the middle of the list and lets the view settle.
  void StartMidList() {
    list->Init(rows);
    mid = kLine * static_cast<float>(rows / 3 / 2);
    rig.content.SetAnchoredPosition({0, mid});
    world.RunFrame(1.0 / 30);
  }
  void Frame(bool forth) {
    rig.content.SetAnchoredPosition({0, forth ? mid + kLine : mid});
    world.RunFrame(1.0 / 30);
  }
  int ItemObjects() const { return rig.content.transform().childCount(); }

  engine::World world;
  // 300 x 400 on a 1000 x 1000 screen: 8 lines of 50 show at once.
  testkit::ScrollRig rig{world, {300, 400}, {300, 0}};
  widgets::UIWarpContent* list = nullptr;
  std::unique_ptr<scripting::State> state;
  int rows = 0;
  float mid = 0;
  std::int64_t fills = 0;  // by the C++ fill
};

void ReportCounters(benchmark::State& state, const ListBench& bench, int madeWhileTimed) {
  state.counters["live_items"] = static_cast<double>(bench.list->listItem.size());
  state.counters["item_objects"] = bench.ItemObjects();
  state.counters["objects_made_timed"] = madeWhileTimed;
}

void RunFrames(benchmark::State& state, ListBench& bench) {
  bench.StartMidList();
  bench.Frame(true);
  bench.Frame(false);
  const int before = bench.ItemObjects();
  const std::int64_t fillsBefore = bench.fills;
  bool forth = true;
  for (auto _ : state) {
    bench.Frame(forth);
    forth = !forth;
  }
  ReportCounters(state, bench, bench.ItemObjects() - before);
  // One line of 3 leaves and one comes in every frame (counted by the C++ fill).
  if (bench.fills > fillsBefore) {
    state.counters["fills_per_frame"] = benchmark::Counter(
        static_cast<double>(bench.fills - fillsBefore), benchmark::Counter::kAvgIterations);
  }
}

void BM_FrameCppFill(benchmark::State& state) {
  ListBench bench(static_cast<int>(state.range(0)));
  bench.UseTextFill();
  RunFrames(state, bench);
}
BENCHMARK(BM_FrameCppFill)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrameScriptFill(benchmark::State& state) {
  ListBench bench(static_cast<int>(state.range(0)));
  bench.UseScriptFill();
  RunFrames(state, bench);
}
BENCHMARK(BM_FrameScriptFill)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Init(benchmark::State& state) {
  ListBench bench(static_cast<int>(state.range(0)));
  bench.UseTextFill();
  bench.StartMidList();
  const int before = bench.ItemObjects();
  for (auto _ : state) bench.list->Init(bench.rows);
  ReportCounters(state, bench, bench.ItemObjects() - before);
}
BENCHMARK(BM_Init)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
