# The Square-1 two-phase solver, part of the scramble library.
target_sources(scramble PRIVATE
  solvers/square1/full_cube.cpp
  solvers/square1/shape.cpp
  solvers/square1/square.cpp
  solvers/square1/search.cpp)

tessel_test(square1_tests
  SOURCES
    solvers/square1/square1_model_test.cpp
    solvers/square1/square1_search_test.cpp
  DEPS scramble testing base)
