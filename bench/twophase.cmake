tessel_benchmark(twophase_bench
  SOURCES twophase_bench.cpp
  DEPS twophase twophase_plain base)
# Its own program, so its one solve is the first of a fresh process.
tessel_benchmark(twophase_first_solve_bench
  SOURCES twophase_first_solve_bench.cpp
  DEPS twophase base)
