tessel_benchmark(device_bench
  SOURCES device_bench.cpp allocation_count.cpp
  DEPS device device_plain base)
