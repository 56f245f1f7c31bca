#pragma once
// One CFOP solve: the colour-letter cube being solved, the solution text the
// stages build and the result fields. Colour letters: g green (front), o
// orange (right), b blue (back), r red (left), y yellow (up), w white (down).
//
// Every piece of state of a solve lives in this object, so solves on
// different objects may run on any threads at once.

#include <chrono>
#include <string>
#include <string_view>

namespace Brevik {

class FridrichSolver {
 public:
  // Takes the text unchanged, whatever its length; Solve and SolveByStep
  // refuse a cube that is not 54 letters long.
  explicit FridrichSolver(std::string_view ScramledCube) : Cube(ScramledCube) {}

  // Runs cross, F2L, OLL and PLL. Returns 1 and optimises Solution when the
  // cube ends solved, otherwise -9 with Solution left raw. Throws
  // std::invalid_argument when Cube is not 54 letters long.
  int Solve();
  // Runs the four stages and hands out each stage's optimised moves. Sets
  // IsSolved when the cube ends solved; Length ends at 0. Throws like Solve.
  void SolveByStep(std::string& cross, std::string& f2l, std::string& oll, std::string& pll);

  // Throws std::invalid_argument unless Cube is 54 letters long.
  void RequireFullCube() const;

  // Stores a stage's failure code unless an earlier stage already did.
  void RecordError(int code) {
    if (ErrorCode == 0) ErrorCode = code;
  }

  std::string Cube;
  int Length = 0;  // moves counted by the last optimiser run
  bool IsSolved = false;
  // 0, or the first failing stage's code: -1 cross, -2..-5 F2L slots OB, BR,
  // RG, GO, -6 OLL, -7 and -8 PLL.
  int ErrorCode = 0;
  std::chrono::steady_clock::duration SolverTime{};  // set on success only
  std::string Solution;

  // Scratch of the F2L stage: the pair corner's stickers showing the slot's
  // first and second colour, then the pair edge's.
  int cc1 = 0;
  int cc2 = 0;
  int ecc1 = 0;
  int ecc2 = 0;
};

}  // namespace Brevik
