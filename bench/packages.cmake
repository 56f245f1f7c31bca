tessel_benchmark(packages_bench
  SOURCES packages_bench.cpp
  DEPS testing_host host engine testing base)
