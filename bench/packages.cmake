tessel_benchmark(packages_bench
  SOURCES packages_bench.cpp
  DEPS host engine testing base)
