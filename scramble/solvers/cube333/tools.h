#pragma once
// Runs the 3x3x3 table build once and makes random cube states as facelet
// strings: fully random (every solvable state equally likely) or random
// within a pattern.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scramble/solvers/cube333/coord_cube.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Cube333 {

class Tools {
 public:
  struct Random {};
  struct Solved {};
  // One part of a pattern (corner permutation, twist, edge permutation,
  // flip): all random, all solved, or entries in the layout of CubieCube
  // with -1 for an entry drawn at random.
  using Part = std::variant<Random, Solved, std::vector<std::int8_t>>;
  static inline const Part STATE_RANDOM = Random{};
  static inline const Part STATE_SOLVED = Solved{};

  // The tables, built on the first call (thread-safe) and kept for the process.
  static const Tables& Init();

  // Draws, in this order: corner permutation, edge permutation (again until
  // the parities agree), twist, flip.
  static std::string RandomCube(Utils::RandomRef gen);
  static std::string RandomCube();
  // The parts are taken by value: open entries are filled in the copies.
  static std::string RandomState(Part cp, Part co, Part ep, Part eo, Utils::RandomRef gen);

  static std::string RandomLastLayer(Utils::RandomRef gen);
  static std::string RandomLastLayer();
  static std::string RandomLastSlot(Utils::RandomRef gen);
  static std::string RandomLastSlot();
  static std::string RandomZBLastLayer(Utils::RandomRef gen);
  static std::string RandomZBLastLayer();
  static std::string RandomCornerOfLastLayer(Utils::RandomRef gen);
  static std::string RandomCornerOfLastLayer();
  static std::string RandomEdgeOfLastLayer(Utils::RandomRef gen);
  static std::string RandomEdgeOfLastLayer();
  static std::string RandomCrossSolved(Utils::RandomRef gen);
  static std::string RandomCrossSolved();
  static std::string RandomEdgeSolved(Utils::RandomRef gen);
  static std::string RandomEdgeSolved();
  static std::string RandomCornerSolved(Utils::RandomRef gen);
  static std::string RandomCornerSolved();

  // Every edge flipped in place.
  static std::string SuperFlip();
  // 0, or the negative fault code of Search::Verify.
  static int Verify(std::string_view facelets);
};

}  // namespace Skarn::Solvers::Cube333
