tessel_benchmark(skewb_bench
  SOURCES skewb_bench.cpp
  DEPS scramble base)
