tessel_benchmark(lua_bench
  SOURCES lua_bench.cpp
  DEPS host scripting_bindings engine testing base)
