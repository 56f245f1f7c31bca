#include "cfop/tools.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "cfop/constants.h"
#include "cfop/fridrich_solver.h"

namespace Brevik::Tools {
namespace {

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

}  // namespace

void ApplyMoves(std::string& cube, std::string_view moves, Relabel relabel) {
  if (cube.size() != 54) {
    throw std::invalid_argument("a cube has 54 stickers, not " + std::to_string(cube.size()));
  }
  ReadMoves(moves, [](char, int) {});  // a bad text leaves the cube untouched
  ReadMoves(moves, [&](char face, int turns) {
    const FaceCycles& cycles = *CyclesOf(RelabelFace(face, relabel));
    for (int t = 0; t < turns; ++t) QuarterTurn(cube, cycles);
  });
}

void RotateCube(FridrichSolver& Cube, int st, int cn, std::string_view tag) {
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
    ApplyMoves(cube, tag);
  } else if (st == 0) {
    if (cn >= 0 && cn <= 2) ApplyMoves(cube, kAlignment[cn]);
  } else if (st == 1) {
    ApplyMoves(cube, Entry(CrossAlgs, cn));
  } else if (st >= 2 && st <= 5) {
    ApplyMoves(cube, Entry(F2L_Algs, cn), kF2LRelabel[st - 2]);
  } else if (st >= 6 && st <= 9) {
    ApplyMoves(cube, Entry(OLL_Algs, cn), kOLLRelabel[st - 6]);
  } else if (st >= 10 && st <= 13) {
    const std::string_view algorithm = Entry(PLL_Algs, cn);
    ApplyMoves(cube, kPreTurn[st - 10]);
    ApplyMoves(cube, algorithm);
  } else if (st >= 14 && st <= 19) {
    if (cn >= 1 && cn <= 3) {
      const char move[2] = {kFaces[st - 14], kSuffix[cn - 1]};
      ApplyMoves(cube, std::string_view(move, 2));
    }
  }
}

void AppendRelabelled(std::string& out, std::string_view algo, Relabel relabel) {
  for (char c : algo) out += RelabelFace(c, relabel);
}

std::string Relabelled(std::string_view algo, Relabel relabel) {
  std::string out;
  out.reserve(algo.size());
  AppendRelabelled(out, algo, relabel);
  return out;
}

std::string yPerm(std::string_view algo) { return Relabelled(algo, Relabel::Y); }
std::string y2Perm(std::string_view algo) { return Relabelled(algo, Relabel::Y2); }
std::string ydPerm(std::string_view algo) { return Relabelled(algo, Relabel::Yd); }

std::string InvertMoves(std::string_view moves) {
  struct Move {
    char face;
    int turns;
  };
  std::vector<Move> read;
  ReadMoves(moves, [&](char face, int turns) { read.push_back({face, turns}); });
  std::string out;
  for (auto it = read.rbegin(); it != read.rend(); ++it) AppendMove(out, it->face, 4 - it->turns);
  return out;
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

int AscConv(int i) {
  switch (i) {
    case 'b':
      return 1;
    case 'g':
      return 2;
    case 'r':
      return 4;
    case 'o':
      return 12;
    case 'y':
      return 14;
    case 'w':
      return 15;
    default:
      return 999;
  }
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

}  // namespace Brevik::Tools
