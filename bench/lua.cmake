tessel_benchmark(lua_bench
  SOURCES lua_bench.cpp
  DEPS testing_host host scripting_bindings engine testing base)
