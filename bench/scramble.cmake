tessel_benchmark(scramble_bench
  SOURCES scramble_bench.cpp
  DEPS scramble scramble_cube333_plain base)
