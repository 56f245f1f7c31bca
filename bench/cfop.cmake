tessel_benchmark(cfop_bench
  SOURCES cfop_bench.cpp
  DEPS cfop cfop_plain testing base)
