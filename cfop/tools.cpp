#include "cfop/tools.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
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
// The tables share one numbering: 0-8 F, 9-17 R, 18-26 B, 27-35 L, 36-44 U, 45-53 D. Two cycles
// turn the face itself and three carry the rows beside it; centres such as 4 are in no cycle.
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

// The move alphabet by character, for reading without branches.
enum class CharClass : std::uint8_t { kOther, kFace, kSkipped };
constexpr auto kCharClass = [] {
  std::array<CharClass, 256> table{};
  for (const char c : std::string_view("URFDLB"))
    table[static_cast<unsigned char>(c)] = CharClass::kFace;
  for (const char c : std::string_view(" '2"))
    table[static_cast<unsigned char>(c)] = CharClass::kSkipped;
  return table;
}();
// Quarter turns of a move whose letter is followed by the character.
constexpr auto kTurnsAfter = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(1);
  table['\''] = 3;
  table['2'] = 2;
  return table;
}();

// Targets of B, F, L, R under each relabelling; every other character stays.
constexpr auto kRelabelled = [] {
  constexpr std::string_view kFrom = "BFLR";
  constexpr std::array<std::string_view, 4> kTo = {"BFLR", "LRFB", "FBRL", "RLBF"};
  std::array<std::array<char, 256>, 4> table{};
  for (std::size_t r = 0; r < kTo.size(); ++r) {
    for (int c = 0; c < 256; ++c) table[r][c] = static_cast<char>(c);
    for (std::size_t k = 0; k < kFrom.size(); ++k) {
      table[r][static_cast<unsigned char>(kFrom[k])] = kTo[r][k];
    }
  }
  return table;
}();

char RelabelFace(char face, Relabel relabel) {
  return kRelabelled[static_cast<int>(relabel)][static_cast<unsigned char>(face)];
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
      // A counter-clockwise turn counts as three clockwise ones, so one set of cycles per face is
      // enough.
      turns = text[i + 1] == '\'' ? 3 : 2;
      ++i;
    }
    visit(c, turns);
  }
}

void QuarterTurn(std::string& cube, const FaceCycles& cycles) {
  for (const Cycle& c : cycles) {
    // The sticker at d is saved and the others move from the back, so no value is overwritten
    // before it has been copied.
    const char last = cube[c[3]];
    cube[c[3]] = cube[c[2]];
    cube[c[2]] = cube[c[1]];
    cube[c[1]] = cube[c[0]];
    cube[c[0]] = last;
  }
}

// Expects turns from 1 to 3; 1 gets no suffix. The blank goes in front of a move, and not before
// the first, so the text has none at its ends.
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

// Where every sticker comes from after a fixed move text: after[i] =
// before[map[i]]. RotateCube applies its table algorithms this way, one
// gather per algorithm in place of a text read and a cycle per quarter turn.
using StickerMap = std::array<std::uint8_t, 54>;

void ApplyText(std::string& cube, std::string_view moves, Relabel relabel);

StickerMap MapOf(std::string_view moves, Relabel relabel = Relabel::None) {
  std::string places(54, '\0');
  for (int i = 0; i < 54; ++i) places[i] = static_cast<char>(i);
  ApplyText(places, moves, relabel);
  StickerMap map{};
  for (int i = 0; i < 54; ++i) map[i] = static_cast<std::uint8_t>(places[i]);
  return map;
}

template <std::size_t N>
std::array<StickerMap, N> MapsOf(const std::array<std::string_view, N>& table, Relabel relabel,
                                 std::string_view before = "") {
  std::array<StickerMap, N> maps{};
  for (std::size_t k = 0; k < N; ++k)
    maps[k] = MapOf(std::string(before) + std::string(table[k]), relabel);
  return maps;
}

constexpr std::array<std::string_view, 3> kAlignment = {" U", " U'", " U2"};
constexpr std::array<Relabel, 4> kF2LRelabel = {Relabel::Y, Relabel::Y2, Relabel::Yd,
                                                Relabel::None};
constexpr std::array<Relabel, 4> kOLLRelabel = {Relabel::Yd, Relabel::None, Relabel::Y,
                                                Relabel::Y2};
constexpr std::array<std::string_view, 4> kPreTurn = {"U' ", "", "U ", "U2 "};
constexpr std::string_view kFaces = "RUFBLD";
constexpr std::string_view kSuffix = " '2";

// RotateCube's selectors 0..19 as maps: [st][cn].
struct MoveMaps {
  std::array<StickerMap, 3> alignment;
  std::array<StickerMap, 92> cross;
  std::array<std::array<StickerMap, 383>, 4> f2l;
  std::array<std::array<StickerMap, 58>, 4> oll;
  std::array<std::array<StickerMap, 22>, 4> pll;
  std::array<std::array<StickerMap, 3>, 6> face;
};

const MoveMaps& Maps() {
  static const auto maps = [] {
    auto m = std::make_unique<MoveMaps>();
    for (std::size_t cn = 0; cn < kAlignment.size(); ++cn) m->alignment[cn] = MapOf(kAlignment[cn]);
    m->cross = MapsOf(Constants::CrossAlgs, Relabel::None);
    for (int r = 0; r < 4; ++r) {
      m->f2l[r] = MapsOf(Constants::F2L_Algs, kF2LRelabel[r]);
      m->oll[r] = MapsOf(Constants::OLL_Algs, kOLLRelabel[r]);
      m->pll[r] = MapsOf(Constants::PLL_Algs, Relabel::None, kPreTurn[r]);
    }
    for (int f = 0; f < 6; ++f) {
      for (int cn = 1; cn <= 3; ++cn) {
        const char move[2] = {kFaces[f], kSuffix[cn - 1]};
        m->face[f][cn - 1] = MapOf(std::string_view(move, 2));
      }
    }
    return m;
  }();  // a function-local static: built once, thread-safely
  return *maps;
}

void RequireCubeSize(const std::string& cube) {
  if (cube.size() != 54) {
    throw std::invalid_argument("a cube has 54 stickers, not " + std::to_string(cube.size()));
  }
}

void Permute(std::string& cube, const StickerMap& map) {
  RequireCubeSize(cube);
  std::array<char, 54> after;
  for (int i = 0; i < 54; ++i) after[i] = cube[map[i]];
  std::copy(after.begin(), after.end(), cube.begin());
}

}  // namespace

void ApplyMoves(std::string& cube, std::string_view moves, Relabel relabel) {
  ApplyText(cube, moves, relabel);
}

namespace {

void ApplyText(std::string& cube, std::string_view moves, Relabel relabel) {
  RequireCubeSize(cube);
  ReadMoves(moves, [](char, int) {});  // a bad text leaves the cube untouched
  ReadMoves(moves, [&](char face, int turns) {
    const FaceCycles& cycles = *CyclesOf(RelabelFace(face, relabel));
    for (int t = 0; t < turns; ++t) QuarterTurn(cube, cycles);
  });
}

}  // namespace

void RotateCube(FridrichSolver& Cube, int st, int cn, std::string_view tag) {
  using namespace Constants;
  std::string& cube = Cube.Cube;
  if (st == 123 && cn == 123) {
    ApplyText(cube, tag, Relabel::None);
    return;
  }
  const MoveMaps& maps = Maps();
  if (st == 0) {
    if (cn >= 0 && cn <= 2) Permute(cube, maps.alignment[cn]);
  } else if (st == 1) {
    Entry(CrossAlgs, cn);
    Permute(cube, maps.cross[cn]);
  } else if (st >= 2 && st <= 5) {
    Entry(F2L_Algs, cn);
    Permute(cube, maps.f2l[st - 2][cn]);
  } else if (st >= 6 && st <= 9) {
    Entry(OLL_Algs, cn);
    Permute(cube, maps.oll[st - 6][cn]);
  } else if (st >= 10 && st <= 13) {
    Entry(PLL_Algs, cn);
    Permute(cube, maps.pll[st - 10][cn]);
  } else if (st >= 14 && st <= 19) {
    if (cn >= 1 && cn <= 3) Permute(cube, maps.face[st - 14][cn - 1]);
  }
}

void AppendRelabelled(std::string& out, std::string_view algo, Relabel relabel) {
  const std::size_t at = out.size();
  out.resize(at + algo.size());
  const auto& table = kRelabelled[static_cast<int>(relabel)];
  for (std::size_t i = 0; i < algo.size(); ++i) {
    out[at + i] = table[static_cast<unsigned char>(algo[i])];
  }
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

// Collects the moves first because the last one must come out first. 4 minus the turns reverses a
// move: R U2 F' is read as 1, 2, 3 and written as F U2 R'. Neighbouring turns of one face are not
// merged.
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

namespace {

constexpr auto kConjugateEdge = [] {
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
  std::array<int, 54> other{};
  other.fill(999);
  for (const auto& edge : kEdges) {
    other[edge[0]] = edge[1];
    other[edge[1]] = edge[0];
  }
  return other;
}();

}  // namespace

int ConjugateEdge(int Edge) { return Edge >= 0 && Edge < 54 ? kConjugateEdge[Edge] : 999; }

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
  const std::string_view text = Cube.Solution;
  // Every face letter starts a move, whatever stands before it, so the moves
  // are read without branching on the text: a move is written at each
  // position and kept when the position holds a face letter.
  // Raw pointers held in locals: character stores could alias the strings'
  // own fields, which would be reloaded after every store.
  std::string buffer(2 * text.size() + 2, '\0');
  char* const moves = buffer.data();  // (face, turns) pairs
  const char* const in = text.data();
  const std::size_t size = text.size();
  std::size_t count = 0;
  int bad = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    const auto next = static_cast<unsigned char>(i + 1 < size ? in[i + 1] : ' ');
    moves[2 * count] = static_cast<char>(c);
    moves[2 * count + 1] = static_cast<char>(kTurnsAfter[next]);
    count += kCharClass[c] == CharClass::kFace;
    bad |= kCharClass[c] == CharClass::kOther;
  }
  if (bad != 0) ReadMoves(text, [](char, int) {});  // throws, naming the character
  // Merging the first neighbouring same-face pair, again and again, leaves
  // what one pass leaves that keeps the moves read so far with no two
  // neighbours on one face: each move merges into the last kept one, cancels
  // it, or is kept.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const char face = moves[2 * k], turns = moves[2 * k + 1];
    if (kept > 0 && moves[2 * kept - 2] == face) {
      const char merged = static_cast<char>((moves[2 * kept - 1] + turns) % 4);
      if (merged == 0) {
        --kept;
      } else {
        moves[2 * kept - 1] = merged;
      }
      continue;
    }
    moves[2 * kept] = face;
    moves[2 * kept + 1] = turns;
    ++kept;
  }
  std::string out(3 * kept, ' ');
  char* const written = out.data();
  std::size_t at = 0;
  for (std::size_t k = 0; k < kept; ++k) {
    const int turns = moves[2 * k + 1];
    written[at] = moves[2 * k];
    written[at + 1] = turns == 1 ? ' ' : turns == 2 ? '2' : '\'';
    at += turns == 1 ? 2 : 3;  // the blank after a suffix is already in place
  }
  out.resize(at > 0 ? at - 1 : 0);
  Cube.Solution = std::move(out);
  Cube.Length = static_cast<int>(kept);
}

}  // namespace Brevik::Tools
