tessel_benchmark(socket_bench
  SOURCES socket_bench.cpp
  DEPS host_channel testing)
