tessel_benchmark(pyraminx_bench
  SOURCES pyraminx_bench.cpp
  DEPS scramble base)
