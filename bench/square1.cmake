tessel_benchmark(square1_bench
  SOURCES square1_bench.cpp
  DEPS scramble base)
