tessel_benchmark(socket_bench
  SOURCES socket_bench.cpp
  DEPS host host_channel testing)
