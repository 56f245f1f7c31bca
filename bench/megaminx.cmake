tessel_benchmark(megaminx_bench
  SOURCES megaminx_bench.cpp
  DEPS scramble base)
