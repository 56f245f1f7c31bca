tessel_benchmark(socket_bench
  SOURCES socket_bench.cpp
  DEPS testing_host host host_channel testing)
