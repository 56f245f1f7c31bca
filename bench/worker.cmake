tessel_benchmark(worker_bench
  SOURCES worker_bench.cpp
  DEPS testing_host host twophase testing engine base)
