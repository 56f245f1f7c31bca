# The 4x4x4 reduction solver; its tests are a program of their own, so the
# tables are built once for them.
target_sources(scramble PRIVATE
  solvers/cube444/util.cpp
  solvers/cube444/edge_cube.cpp
  solvers/cube444/center_cube.cpp
  solvers/cube444/corner_cube.cpp
  solvers/cube444/full_cube.cpp
  solvers/cube444/center1.cpp
  solvers/cube444/center2.cpp
  solvers/cube444/center3.cpp
  solvers/cube444/edge3.cpp
  solvers/cube444/tables.cpp
  solvers/cube444/search.cpp)

tessel_test(scramble_cube444_tests
  SOURCES
    solvers/cube444/cube444_test_support.cpp
    solvers/cube444/cube444_model_test.cpp
    solvers/cube444/cube444_coord_test.cpp
    solvers/cube444/cube444_search_test.cpp
  DEPS scramble testing base)
