# The TCP channel's pieces that need no engine: the frame assembler, the
# payload buffer and the Asio client with its I/O thread.
find_package(Threads REQUIRED)

tessel_library(host_channel
  SOURCES frame_assembler.cpp byte_buffer.cpp socket_client.cpp
  PUBLIC_DEPS engine Threads::Threads)

tessel_test(channel_tests
  SOURCES channel_test.cpp
  DEPS host_channel testing testing_allocation_watch)

# The manager over loopback with the scripts; with the channel's tests, what
# scripts/tsan.sh runs under ThreadSanitizer.
tessel_test(network_tests
  SOURCES network_manager_test.cpp
  DEPS host scripting_bindings testing)
