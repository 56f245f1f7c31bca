tessel_benchmark(scramble_bench
  SOURCES scramble_bench.cpp
  DEPS scramble base)
