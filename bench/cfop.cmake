tessel_benchmark(cfop_bench
  SOURCES cfop_bench.cpp
  DEPS cfop testing base)
