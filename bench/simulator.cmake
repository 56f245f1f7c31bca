tessel_benchmark(simulator_bench
  SOURCES simulator_bench.cpp
  DEPS testing base)
