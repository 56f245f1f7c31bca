# Shared build rules: every target gets the same warnings and sanitizer flags.

# Warnings as errors is for the project's own scripts (and so CI); a plain
# cmake build of any type warns without failing.
option(TESSEL_WERROR "Treat compiler warnings as errors" OFF)
set(TESSEL_WARNINGS -Wall -Wextra)
if(TESSEL_WERROR)
  list(APPEND TESSEL_WARNINGS -Werror)
endif()
# GCC 12 at -O3 warns falsely about std::string's operator+ inlined from its
# own headers (GCC bug 105329), in a dozen unrelated places; GCC 13 does not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TESSEL_WARNINGS -Wno-restrict)
endif()
# ThreadSanitizer cannot be combined with AddressSanitizer; scripts/tsan.sh
# builds the threaded tests this way in a folder of their own.
option(TESSEL_THREAD_SANITIZE "Build with ThreadSanitizer" OFF)
if(TESSEL_THREAD_SANITIZE)
  # Asio fences its handler queue with atomic_thread_fence, which GCC flags.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()
# libFuzzer targets (fuzz/): every library gets the fuzzer's coverage
# instrumentation; only clang has it.
option(TESSEL_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
if(TESSEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSEL_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-fsanitize=fuzzer-no-link>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignorelist.txt>")
endif()
if(TESSEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# tessel_library(NAME SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A static library whose include root is the project root, so headers read
# as "base/random.h".
function(tessel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# tessel_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
# A GoogleTest program named after its unit or folder ("<unit>_tests"),
# registered with ctest as one test so that expensive fixtures (solver
# tables) are built once per program. LABELS "threaded" marks the programs
# that scripts/tsan.sh runs under ThreadSanitizer.
function(tessel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# tessel_benchmark(NAME SOURCES ... [DEPS ...])
function(tessel_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TESSEL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
