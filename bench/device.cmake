tessel_benchmark(device_bench
  SOURCES device_bench.cpp
  DEPS device base)
