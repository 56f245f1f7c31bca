# The puzzle framework, the cube puzzles and the scramble entry points, part
# of the scramble library.
target_sources(scramble PRIVATE
  puzzles/algorithm_builder.cpp
  puzzles/cube_puzzle.cpp
  puzzles/cube_scramble_text.cpp
  puzzles/megaminx_puzzle.cpp
  puzzles/puzzle.cpp
  puzzles/puzzle_exceptions.cpp
  puzzles/three_by_three_cube_puzzle.cpp
  puzzles/two_by_two_cube_puzzle.cpp
  entry_points.cpp)

tessel_test(puzzles_tests
  SOURCES
    puzzles/algorithm_builder_test.cpp
    puzzles/cube_puzzle_test.cpp
    puzzles/megaminx_puzzle_test.cpp
    puzzles/puzzle_test.cpp
  DEPS scramble testing base)

# Random-state scrambles are slow by design (the 3x3x3 search runs for a
# fixed minimum time), so each kind gets a program of its own that ctest
# runs in parallel with the others.
tessel_test(puzzles_333_scramble_tests
  SOURCES puzzles/three_by_three_cube_puzzle_test.cpp
  DEPS scramble testing base)
tessel_test(puzzles_222_scramble_tests
  SOURCES puzzles/two_by_two_cube_puzzle_test.cpp
  DEPS scramble testing base)
tessel_test(scramble_entry_points_tests
  SOURCES entry_points_test.cpp
  DEPS scramble testing base)
