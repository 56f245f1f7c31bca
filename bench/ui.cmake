tessel_benchmark(ui_bench
  SOURCES ui_bench.cpp
  DEPS widgets engine testing base)
