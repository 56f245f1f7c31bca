#pragma once
// 4x4x4 solver by reduction. Phase 1 gathers the eight centres of one axis on
// two opposite faces, phase 2 separates the other centres and fixes the edge
// parity, phase 3 solves the centres and pairs the wings; the reduced cube is
// then solved by the 3x3x3 search. Each phase keeps many candidates, ordered
// by a lower bound of the total length, for the next.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "scramble/solvers/cube333/search.h"
#include "scramble/solvers/cube444/center2.h"
#include "scramble/solvers/cube444/center3.h"
#include "scramble/solvers/cube444/edge3.h"
#include "scramble/solvers/cube444/full_cube.h"
#include "scramble/solvers/cube444/phase1_solutions.h"
#include "scramble/solvers/cube444/tables.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Cube444 {

class Search {
 public:
  static constexpr int PHASE1_SOLUTIONS = 10000;
  static constexpr int PHASE2_ATTEMPTS = 500;
  static constexpr int PHASE2_SOLUTIONS = 100;
  static constexpr int PHASE3_ATTEMPTS = 100;

  // The 3x3x3 stage reads its time limits from `clock`.
  explicit Search(const base::MonotonicClock& clock = base::DefaultClock());

  // Builds the 3x3x3 and then the 4x4x4 tables once (thread-safe); they are
  // kept for the process.
  static const Tables& Init();

  // Each returns the solution text: Move2str names ("Uw2", "R  "), each
  // followed by a blank, then with WithRotation the whole-cube rotation.
  // By default (InverseSolution) the text is the sequence that makes the
  // cube from a solved one, up to a whole-cube rotation unless WithRotation;
  // without InverseSolution it solves the cube. Calc leaves the text in
  // solution(). Each solve searches from the cube's current state. Throws std::invalid_argument for
  // a cube that is no cube (see CheckCube) or a move outside 0..35, std::runtime_error when the
  // search fails (the 3x3x3 stage's "Error N" text in its message).
  std::string Solve(const std::vector<int>& moveseq);
  std::string Solve(std::string_view scramble);
  std::string Solve(const FullCube& c);
  void Calc(const FullCube& c);
  // A uniformly random state (edges, then centres, then corners).
  std::string RandomState(Utils::RandomRef r);
  // 40 random moves (outer turns and the Uw, Rw, Fw families, redrawn while
  // Ckmv forbids them), then solved.
  std::string RandomMove(Utils::RandomRef r);
  static std::vector<int> RandomMoves(Utils::RandomRef r);

  // std::invalid_argument naming the fault: edges not a permutation of
  // 0..23, not four centres of each colour, corners not a permutation of
  // 0..7, a twist outside 0..2 or a twist sum not divisible by 3.
  static void CheckCube(FullCube& c);

  bool InverseSolution = true;
  bool WithRotation = false;

  const std::string& solution() const { return solution_; }
  // Moves written in the last result, and per stage: phases 1, 2, 3 and the
  // 3x3x3 stage (the wide pair after phase 1 is not written).
  int totlen() const { return totlen_; }
  std::array<int, 4> StageLengths() const { return stageLengths_; }

 private:
  void DoSearch();
  void Phase1(const std::array<int, 3>& syms);
  void Phase2(const std::vector<FullCube>& p1);
  int Phase3();
  void Finish(int chosen);
  bool Search1(int ct, int sym, int maxl, int lm, int depth);
  bool Init2(int sym);
  bool Search2(int ct, int rl, int maxl, int lm, int depth);
  bool Init3();
  bool Search3(int edge, int ct, int prun, int maxl, int lm, int depth);

  static constexpr int kMaxPhaseLength = 20;

  const Tables* t_ = nullptr;
  Phase1Solutions p1sols{PHASE2_ATTEMPTS};
  std::vector<FullCube> p1sorted;
  std::array<int, 99> move1{};
  std::array<int, kMaxPhaseLength> move2{};
  std::array<int, kMaxPhaseLength> move3{};
  int length1 = 0;
  int length2 = 0;
  int length3 = 0;
  bool add1 = false;
  FullCube cubeToSolve;
  FullCube c1;
  FullCube c2;
  Center2 ct2;
  Center3 ct3;
  Edge3 e12;
  std::array<Edge3, kMaxPhaseLength> tempe{};
  Cube333::Search search333;
  std::string solution_;
  int p1SolsCnt = 0;
  std::vector<FullCube> arr2 = std::vector<FullCube>(PHASE2_SOLUTIONS);
  int arr2idx = 0;
  int totlen_ = 0;
  std::array<int, 4> stageLengths_{};
};

}  // namespace Skarn::Solvers::Cube444
