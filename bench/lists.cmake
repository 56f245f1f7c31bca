tessel_benchmark(scroll_list_bench
  SOURCES scroll_list_bench.cpp
  DEPS widgets scripting_bindings scripting_core engine testing base)
