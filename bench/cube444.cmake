tessel_benchmark(cube444_bench
  SOURCES cube444_bench.cpp
  DEPS scramble base)
