tessel_benchmark(device_bridge_bench
  SOURCES device_bridge_bench.cpp
  DEPS device_bridge platform scripting_bindings scripting_core engine base)
target_compile_definitions(device_bridge_bench PRIVATE
                           TESSEL_EXAMPLE_LUA="${PROJECT_SOURCE_DIR}/examples/app/lua/")
