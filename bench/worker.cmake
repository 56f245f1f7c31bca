tessel_benchmark(worker_bench
  SOURCES worker_bench.cpp
  DEPS host twophase testing engine base)
