tessel_benchmark(host_bench
  SOURCES host_bench.cpp
  DEPS testing_host host engine)
