tessel_benchmark(host_services_bench
  SOURCES host_services_bench.cpp
  DEPS host engine scripting_bindings tessel_sound_lib testing_host)
