#pragma once
// The table build of a solver into a fresh object, timed per iteration, with
// the tables' size as the counter "table_bytes".

#include <benchmark/benchmark.h>

#include <cstddef>

namespace benchutil {

// Tables: a type with a static Build() giving a pointer to new tables, and
// Bytes() on them.
template <class Tables>
void TimeTableBuild(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto tables = Tables::Build();
    bytes = tables->Bytes();
    benchmark::DoNotOptimize(tables.get());
  }
  state.counters["table_bytes"] = static_cast<double>(bytes);
}

}  // namespace benchutil
