tessel_benchmark(puzzles_bench
  SOURCES puzzles_bench.cpp
  DEPS scramble testing base)
