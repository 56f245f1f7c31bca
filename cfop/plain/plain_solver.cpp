// The CFOP solver's stages as they stood before their speed work, in one
// file: kept unchanged so that tests and benchmarks can hold the library
// against them. The algorithm tables and their derived case tables are the
// library's own (they are data, not code paths).

#include "cfop/plain/plain_solver.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cfop/constants.h"
#include "cfop/derived_tables.h"
#include "cfop/fridrich_solver.h"
#include "cfop/pll.h"
#include "cfop/tools.h"

namespace Brevik::Plain {
namespace {

using Tools::Relabel;

// ---- moves ----
namespace tools {

using Cycle = std::array<int, 4>;
using FaceCycles = std::array<Cycle, 5>;

// A clockwise quarter turn: in (a b c d) the sticker at a moves to b, b to c,
// c to d and d to a.
constexpr FaceCycles kU = {
    {{0, 27, 18, 9}, {1, 28, 19, 10}, {2, 29, 20, 11}, {36, 38, 44, 42}, {37, 41, 43, 39}}};
constexpr FaceCycles kR = {
    {{2, 36, 24, 53}, {5, 37, 21, 52}, {8, 38, 18, 51}, {9, 11, 17, 15}, {10, 14, 16, 12}}};
constexpr FaceCycles kF = {
    {{0, 2, 8, 6}, {1, 5, 7, 3}, {9, 53, 35, 44}, {12, 50, 32, 41}, {15, 47, 29, 38}}};
constexpr FaceCycles kD = {
    {{6, 15, 24, 33}, {7, 16, 25, 34}, {8, 17, 26, 35}, {45, 47, 53, 51}, {46, 50, 52, 48}}};
constexpr FaceCycles kL = {
    {{0, 47, 26, 42}, {3, 46, 23, 43}, {6, 45, 20, 44}, {27, 29, 35, 33}, {28, 32, 34, 30}}};
constexpr FaceCycles kB = {
    {{11, 42, 33, 51}, {14, 39, 30, 48}, {17, 36, 27, 45}, {18, 20, 26, 24}, {19, 23, 25, 21}}};

const FaceCycles* CyclesOf(char face) {
  switch (face) {
    case 'U':
      return &kU;
    case 'R':
      return &kR;
    case 'F':
      return &kF;
    case 'D':
      return &kD;
    case 'L':
      return &kL;
    case 'B':
      return &kB;
    default:
      return nullptr;
  }
}

bool IsFace(char c) { return CyclesOf(c) != nullptr; }

char RelabelFace(char face, Relabel relabel) {
  // Targets of B, F, L, R under each relabelling; U and D stay.
  constexpr std::string_view kFrom = "BFLR";
  constexpr std::array<std::string_view, 4> kTo = {"BFLR", "LRFB", "FBRL", "RLBF"};
  const auto at = kFrom.find(face);
  return at == std::string_view::npos ? face : kTo[static_cast<int>(relabel)][at];
}

// Calls visit(face, quarter turns 1..3) for each move of `text`. A suffix
// counts only directly after its letter; a stray one is ignored.
template <typename Visit>
void ReadMoves(std::string_view text, Visit&& visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\'' || c == '2') continue;
    if (!IsFace(c)) {
      throw std::invalid_argument("move text \"" + std::string(text) + "\" holds '" +
                                  std::string(1, c) + "'");
    }
    int turns = 1;
    if (i + 1 < text.size() && (text[i + 1] == '\'' || text[i + 1] == '2')) {
      turns = text[i + 1] == '\'' ? 3 : 2;
      ++i;
    }
    visit(c, turns);
  }
}

void QuarterTurn(std::string& cube, const FaceCycles& cycles) {
  for (const Cycle& c : cycles) {
    const char last = cube[c[3]];
    cube[c[3]] = cube[c[2]];
    cube[c[2]] = cube[c[1]];
    cube[c[1]] = cube[c[0]];
    cube[c[0]] = last;
  }
}

void AppendMove(std::string& out, char face, int turns) {
  if (!out.empty()) out += ' ';
  out += face;
  if (turns == 2) out += '2';
  if (turns == 3) out += '\'';
}

template <std::size_t N>
std::string_view Entry(const std::array<std::string_view, N>& table, int cn) {
  if (cn < 0 || static_cast<std::size_t>(cn) >= N) {
    throw std::out_of_range("algorithm index " + std::to_string(cn) + " outside a table of " +
                            std::to_string(N));
  }
  return table[cn];
}

void ApplyMoves(std::string& cube, std::string_view moves, Relabel relabel = Relabel::None) {
  if (cube.size() != 54) {
    throw std::invalid_argument("a cube has 54 stickers, not " + std::to_string(cube.size()));
  }
  ReadMoves(moves, [](char, int) {});  // a bad text leaves the cube untouched
  ReadMoves(moves, [&](char face, int turns) {
    const FaceCycles& cycles = *CyclesOf(RelabelFace(face, relabel));
    for (int t = 0; t < turns; ++t) QuarterTurn(cube, cycles);
  });
}

void RotateCube(FridrichSolver& Cube, int st = 123, int cn = 123, std::string_view tag = "") {
  using namespace Constants;
  std::string& cube = Cube.Cube;
  constexpr std::array<std::string_view, 3> kAlignment = {" U", " U'", " U2"};
  constexpr std::array<Relabel, 4> kF2LRelabel = {Relabel::Y, Relabel::Y2, Relabel::Yd,
                                                  Relabel::None};
  constexpr std::array<Relabel, 4> kOLLRelabel = {Relabel::Yd, Relabel::None, Relabel::Y,
                                                  Relabel::Y2};
  constexpr std::array<std::string_view, 4> kPreTurn = {"U' ", "", "U ", "U2 "};
  constexpr std::string_view kFaces = "RUFBLD";
  constexpr std::string_view kSuffix = " '2";
  if (st == 123 && cn == 123) {
    tools::ApplyMoves(cube, tag);
  } else if (st == 0) {
    if (cn >= 0 && cn <= 2) tools::ApplyMoves(cube, kAlignment[cn]);
  } else if (st == 1) {
    tools::ApplyMoves(cube, Entry(CrossAlgs, cn));
  } else if (st >= 2 && st <= 5) {
    tools::ApplyMoves(cube, Entry(F2L_Algs, cn), kF2LRelabel[st - 2]);
  } else if (st >= 6 && st <= 9) {
    tools::ApplyMoves(cube, Entry(OLL_Algs, cn), kOLLRelabel[st - 6]);
  } else if (st >= 10 && st <= 13) {
    const std::string_view algorithm = Entry(PLL_Algs, cn);
    tools::ApplyMoves(cube, kPreTurn[st - 10]);
    tools::ApplyMoves(cube, algorithm);
  } else if (st >= 14 && st <= 19) {
    if (cn >= 1 && cn <= 3) {
      const char move[2] = {kFaces[st - 14], kSuffix[cn - 1]};
      tools::ApplyMoves(cube, std::string_view(move, 2));
    }
  }
}

void AppendRelabelled(std::string& out, std::string_view algo, Relabel relabel) {
  for (char c : algo) out += RelabelFace(c, relabel);
}

int ConjugateEdge(int Edge) {
  constexpr std::array<std::array<int, 2>, 12> kEdges = {{{41, 1},
                                                          {37, 10},
                                                          {39, 19},
                                                          {43, 28},
                                                          {50, 7},
                                                          {48, 25},
                                                          {5, 12},
                                                          {3, 32},
                                                          {21, 14},
                                                          {23, 30},
                                                          {52, 16},
                                                          {46, 34}}};
  for (const auto& edge : kEdges) {
    if (edge[0] == Edge) return edge[1];
    if (edge[1] == Edge) return edge[0];
  }
  return 999;
}

void OptimizeSolution(FridrichSolver& Cube) {
  struct Token {
    char face;
    int turns;  // 1 clockwise, 2 half, 3 counter-clockwise
  };
  std::vector<Token> tokens;
  tokens.reserve(Cube.Solution.size() / 2 + 1);
  ReadMoves(Cube.Solution, [&](char face, int turns) { tokens.push_back({face, turns}); });
  // Merge the first neighbouring same-face pair, again and again. Nothing
  // before the merged pair changes, so the next scan may start just before it.
  std::size_t i = 0;
  while (i + 1 < tokens.size()) {
    if (tokens[i].face != tokens[i + 1].face) {
      ++i;
      continue;
    }
    const int turns = (tokens[i].turns + tokens[i + 1].turns) % 4;
    if (turns == 0) {
      tokens.erase(tokens.begin() + i, tokens.begin() + i + 2);
    } else {
      tokens[i].turns = turns;
      tokens.erase(tokens.begin() + i + 1);
    }
    i = i > 0 ? i - 1 : 0;
  }
  std::string out;
  for (const Token& t : tokens) AppendMove(out, t.face, t.turns);
  Cube.Solution = std::move(out);
  Cube.Length = static_cast<int>(tokens.size());
}
}  // namespace tools

// ---- cross ----
namespace cross {

struct CrossEdge {
  char colour;
  int code;
  int whiteHome;  // D sticker
  int sideHome;
};

constexpr std::array<CrossEdge, 4> kEdges = {{{'g', Constants::kGreen, 50, 7},
                                              {'o', Constants::kOrange, 52, 16},
                                              {'b', Constants::kBlue, 48, 25},
                                              {'r', Constants::kRed, 46, 34}}};

void MoveCross(FridrichSolver& ScrambledCube, int Face, int WhiteEdge) {
  const int k = Constants::CrossCase(Face, WhiteEdge);
  if (k < 0) return;
  ScrambledCube.Solution += ' ';
  ScrambledCube.Solution += Constants::CrossAlgs[k];
  tools::RotateCube(ScrambledCube, 1, k);
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  const std::string& cube = ScrambledCube.Cube;
  const auto whites =
      std::count_if(Constants::EdgePositions.begin(), Constants::EdgePositions.end(),
                    [&](int s) { return cube[s] == 'w'; });
  if (whites != 4) {
    ScrambledCube.RecordError(-1);
    return;
  }
  for (const CrossEdge& edge : kEdges) {
    if (cube[edge.whiteHome] == 'w' && cube[edge.sideHome] == edge.colour) continue;
    for (int p : Constants::EdgePositions) {
      if (cube[p] == 'w' && cube[tools::ConjugateEdge(p)] == edge.colour) {
        MoveCross(ScrambledCube, edge.code, p);
        break;
      }
    }
  }
}
}  // namespace cross

// ---- F2L ----
namespace f2l {
void AssignCornor(FridrichSolver& Cube, int p);

using Tools::Relabel;

struct Slot {
  char a;  // first colour: the key stickers show it
  char b;
  Constants::F2LKey solvedKey;
  int failureCode;
  Relabel relabel;
  int st;  // RotateCube selector of that relabelling
};

// In solving order; index is the slot's case table.
constexpr std::array<Slot, 4> kSlots = {{{'o', 'b', {14, 17}, -2, Relabel::Y, 2},
                                         {'b', 'r', {23, 26}, -3, Relabel::Y2, 3},
                                         {'r', 'g', {32, 35}, -4, Relabel::Yd, 4},
                                         {'g', 'o', {5, 8}, -5, Relabel::None, 5}}};

constexpr std::array<std::array<int, 3>, 8> kCorners = {{{44, 0, 29},
                                                         {38, 2, 9},
                                                         {36, 18, 11},
                                                         {42, 20, 27},
                                                         {47, 6, 35},
                                                         {53, 8, 15},
                                                         {51, 24, 17},
                                                         {45, 26, 33}}};

void Dispatch(FridrichSolver& Cube, int slot) {
  Cube.Solution += ' ';
  const int k = Constants::F2LSlotTable(slot)[Cube.ecc1][Cube.cc1];
  if (k < 0) return;
  tools::AppendRelabelled(Cube.Solution, Constants::F2L_Algs[k], kSlots[slot].relabel);
  tools::RotateCube(Cube, kSlots[slot].st, k);
}

void FindCorner(FridrichSolver& Cube, const Slot& slot) {
  const std::string& cube = Cube.Cube;
  for (int p : Constants::CornorPositions) {
    if (cube[p] != 'w') continue;
    AssignCornor(Cube, p);
    if (cube[Cube.cc1] == slot.a && cube[Cube.cc2] == slot.b) return;
    if (cube[Cube.cc1] == slot.b && cube[Cube.cc2] == slot.a) {
      std::swap(Cube.cc1, Cube.cc2);
      return;
    }
  }
}

bool FindEdge(FridrichSolver& Cube) {
  const std::string& cube = Cube.Cube;
  const char first = cube[Cube.cc1], second = cube[Cube.cc2];
  for (int e : Constants::WhiteLessEdges) {
    const int f = tools::ConjugateEdge(e);
    if (cube[e] == first && cube[f] == second) {
      Cube.ecc1 = e;
      Cube.ecc2 = f;
      return true;
    }
    if (cube[e] == second && cube[f] == first) {
      Cube.ecc1 = f;
      Cube.ecc2 = e;
      return true;
    }
  }
  return false;
}

void AssignCornor(FridrichSolver& Cube, int p) {
  for (const auto& corner : kCorners) {
    for (int i = 0; i < 3; ++i) {
      if (corner[i] == p) {
        Cube.cc1 = corner[(i + 1) % 3];
        Cube.cc2 = corner[(i + 2) % 3];
        return;
      }
    }
  }
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const Slot& slot = kSlots[i];
    FindCorner(ScrambledCube, slot);
    if (!FindEdge(ScrambledCube)) {
      ScrambledCube.RecordError(slot.failureCode);
      return;
    }
    if (Constants::F2LKey{ScrambledCube.ecc1, ScrambledCube.cc1} == slot.solvedKey) continue;
    Dispatch(ScrambledCube, static_cast<int>(i));
  }
}
}  // namespace f2l

// ---- OLL ----
namespace oll {

using Tools::Relabel;

constexpr std::array<Relabel, 4> kRelabel = {Relabel::None, Relabel::Y, Relabel::Y2, Relabel::Yd};
constexpr std::array<int, 4> kSt = {7, 8, 9, 6};
constexpr int kEmptyCase = 7;

void MoveOLL(FridrichSolver& ScrambledCube, const std::array<int, 20>& YellowPositions) {
  ScrambledCube.Solution += ' ';
  std::uint64_t wanted = 0;
  for (int i = 0; i < 8; ++i) wanted |= std::uint64_t{1} << YellowPositions[i];
  const auto& masks = Constants::Derived().ollMasks;
  for (int row = 0; row < 232; ++row) {
    const int c = row / 4, r = row % 4;
    if (c == kEmptyCase || masks[row] != wanted) continue;
    tools::AppendRelabelled(ScrambledCube.Solution, Constants::OLL_Algs[c], kRelabel[r]);
    tools::RotateCube(ScrambledCube, kSt[r], c);
    return;
  }
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  const std::string& cube = ScrambledCube.Cube;
  std::array<int, 20> yellow{};
  int found = 0;
  for (int s : Constants::YellowEdges) {
    if (cube[s] == 'y') yellow[found++] = s;
  }
  if (found != 8) {
    ScrambledCube.RecordError(-6);
    return;
  }
  bool topDone = true;
  for (int i = 12; i < 20; ++i) topDone = topDone && cube[Constants::YellowEdges[i]] == 'y';
  if (topDone) return;
  MoveOLL(ScrambledCube, yellow);
}
}  // namespace oll

// ---- PLL ----
namespace pll {
using ColourGroups = PLL::ColourGroups;

constexpr std::array<std::string_view, 4> kPreTurnText = {" ", " U ", " U2 ", " U' "};
constexpr std::array<int, 4> kPreTurnSt = {11, 12, 13, 10};
constexpr std::string_view kColours = "gobr";  // also the faces 0-2, 9-11, 18-20, 27-29

void Align(FridrichSolver& ScrambledCube) {
  switch (ScrambledCube.Cube[1]) {
    case 'b':
      ScrambledCube.Solution += " U2";
      tools::RotateCube(ScrambledCube, 0, 2);
      break;
    case 'o':
      ScrambledCube.Solution += " U'";
      tools::RotateCube(ScrambledCube, 0, 1);
      break;
    case 'r':
      ScrambledCube.Solution += " U";
      tools::RotateCube(ScrambledCube, 0, 0);
      break;
    default:
      break;
  }
}

bool TopRowsHome(const std::string& cube) {
  for (int i = 0; i < 12; ++i) {
    if (cube[Constants::YellowEdges[i]] != kColours[i / 3]) return false;
  }
  return true;
}

void MovePLL(FridrichSolver& ScrambledCube, const ColourGroups& YellowPositions) {
  std::array<std::uint64_t, 4> groups{};
  for (int l = 0; l < 4; ++l) {
    for (int s : YellowPositions[l]) groups[l] |= std::uint64_t{1} << s;
  }
  const auto& rows = Constants::Derived().pllMasks;
  for (int i = 0; i < 88; ++i) {
    int matched = 0;
    for (std::uint64_t triple : rows[i]) {
      for (std::uint64_t group : groups) matched += triple == group;
    }
    if (matched != 4) continue;
    ScrambledCube.Solution += kPreTurnText[i % 4];
    ScrambledCube.Solution += Constants::PLL_Algs[i / 4];
    tools::RotateCube(ScrambledCube, kPreTurnSt[i % 4], i / 4);
    return;
  }
}

void Solve(FridrichSolver& ScrambledCube) {
  ScrambledCube.RequireFullCube();
  const std::string& cube = ScrambledCube.Cube;
  ColourGroups groups{};
  int placed = 0;
  for (int l = 0; l < 4; ++l) {
    int count = 0;
    for (int i = 0; i < 12; ++i) {
      const int s = Constants::YellowEdges[i];
      if (cube[s] != kColours[l]) continue;
      if (count == 3) {
        ScrambledCube.RecordError(-7);
        return;
      }
      groups[l][count++] = s;
      ++placed;
    }
  }
  if (placed < 12) {
    ScrambledCube.RecordError(-8);
    return;
  }
  if (!TopRowsHome(cube)) MovePLL(ScrambledCube, groups);
  Align(ScrambledCube);
}
}  // namespace pll

// ---- solver and facelet entry ----

using Stage = void (*)(FridrichSolver&);
constexpr std::array<Stage, 4> kStages = {cross::Solve, f2l::Solve, oll::Solve, pll::Solve};

int Solve(FridrichSolver& solver) {
  solver.RequireFullCube();
  const auto start = std::chrono::steady_clock::now();
  // A failing stage leaves the cube as it found it; the later ones still run.
  for (Stage stage : kStages) stage(solver);
  if (solver.Cube != Constants::SolvedCube) return -9;
  tools::OptimizeSolution(solver);
  solver.SolverTime = std::chrono::steady_clock::now() - start;
  solver.IsSolved = true;
  return 1;
}

void SolveByStep(FridrichSolver& solver, std::string& cross, std::string& f2l, std::string& oll,
                 std::string& pll) {
  solver.RequireFullCube();
  const auto start = std::chrono::steady_clock::now();
  const std::array<std::string*, 4> outputs = {&cross, &f2l, &oll, &pll};
  for (std::size_t i = 0; i < kStages.size(); ++i) {
    kStages[i](solver);
    tools::OptimizeSolution(solver);
    *outputs[i] = std::move(solver.Solution);
    solver.Solution.clear();
  }
  if (solver.Cube != Constants::SolvedCube) return;
  tools::OptimizeSolution(solver);
  solver.SolverTime = std::chrono::steady_clock::now() - start;
  solver.IsSolved = true;
}

}  // namespace

// The facelet conversion was not part of the speed work: the plain build
// reads the cube through the library's.
std::string FaceletsToCube(std::string_view formular) { return Brevik::FaceletsToCube(formular); }

FaceletSolution SolveFacelets(std::string_view formular) {
  FridrichSolver solver(Brevik::FaceletsToCube(formular));
  FaceletSolution result;
  result.SolveCode = Solve(solver);
  result.IsSolved = solver.IsSolved;
  result.ErrorCode = solver.ErrorCode;
  result.Length = solver.Length;
  result.Solution = std::move(solver.Solution);
  result.SolverTime = solver.SolverTime;
  return result;
}

FaceletStepSolution SolveFaceletsByStep(std::string_view formular) {
  FridrichSolver solver(Brevik::FaceletsToCube(formular));
  FaceletStepSolution result;
  SolveByStep(solver, result.Cross, result.F2L, result.OLL, result.PLL);
  result.IsSolved = solver.IsSolved;
  result.SolveCode = solver.IsSolved ? 1 : -9;
  result.ErrorCode = solver.ErrorCode;
  result.Length = solver.Length;
  result.SolverTime = solver.SolverTime;
  return result;
}

}  // namespace Brevik::Plain
