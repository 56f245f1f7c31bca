tessel_benchmark(host_bench
  SOURCES host_bench.cpp
  DEPS host engine)
