#include "testing/cube_simulator.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "base/random.h"

namespace testkit {
namespace {

struct Vec {
  int x, y, z;
  bool operator==(const Vec&) const = default;
};

int Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Clockwise quarter turn seen from outside along `axis`: v' = -(a x v) + a (a . v).
Vec TurnClockwise(Vec v, Vec axis) {
  // The cross product turns the part of v across the axis; the dot product restores the part along
  // it. For U, axis (0, 1, 0), the F direction (0, 0, 1) gives c = (1, 0, 0) and d = 0, so the
  // result is (-1, 0, 0): F goes to L.
  const Vec c = Cross(axis, v);
  const int d = Dot(axis, v);
  return {-c.x + axis.x * d, -c.y + axis.y * d, -c.z + axis.z * d};
}

struct Sticker {
  Vec position;  // the cubie's centre, coordinates in {-1, 0, 1}
  Vec normal;
};

// x points to R, y to U, z to F.
constexpr std::array<Vec, 6> kNormals = {{{0, 1, 0},     // U
                                          {1, 0, 0},     // R
                                          {0, 0, 1},     // F
                                          {0, -1, 0},    // D
                                          {-1, 0, 0},    // L
                                          {0, 0, -1}}};  // B

Sticker StickerAt(int index) {
  const int face = index / 9, row = index % 9 / 3, col = index % 3;
  const int across = col - 1, down = 1 - row;
  switch (face) {
    case 0:
      return {{across, 1, row - 1}, kNormals[0]};
    case 1:
      return {{1, down, -across}, kNormals[1]};
    case 2:
      return {{across, down, 1}, kNormals[2]};
    case 3:
      return {{across, -1, 1 - row}, kNormals[3]};
    case 4:
      return {{-1, down, across}, kNormals[4]};
    default:
      return {{-across, down, -1}, kNormals[5]};
  }
}

int IndexOf(const Sticker& s) {
  // Searching through StickerAt keeps this its exact inverse; the cost is paid only while the
  // tables are built.
  for (int i = 0; i < 54; ++i) {
    const Sticker t = StickerAt(i);
    if (t.position == s.position && t.normal == s.normal) return i;
  }
  throw std::logic_error("sticker off the cube");
}

// Targets()[face][turns - 1][i]: where sticker i goes under `turns` clockwise
// quarter turns of face, so any move is one pass over the stickers.
using Permutation = std::array<int, 54>;
using FaceTurns = std::array<Permutation, 3>;
const std::array<FaceTurns, 6>& Targets() {
  static const auto targets = [] {
    std::array<FaceTurns, 6> all{};
    for (int face = 0; face < 6; ++face) {
      const Vec axis = kNormals[face];
      for (int i = 0; i < 54; ++i) {
        Sticker s = StickerAt(i);
        for (int turns = 1; turns <= 3; ++turns) {
          // A turn keeps the component along the axis, so a sticker of this layer stays in it and
          // s carries over to the next quarter turn. Other stickers keep their index.
          if (Dot(s.position, axis) == 1) {
            s = {TurnClockwise(s.position, axis), TurnClockwise(s.normal, axis)};
          }
          all[face][turns - 1][i] = IndexOf(s);
        }
      }
    }
    return all;
  }();
  return targets;
}

constexpr std::string_view kFaces = "URFDLB";
constexpr std::string_view kLowerFaces = "urfdlb";

struct Move {
  int face;
  int turns;  // 1..3 clockwise quarter turns
};

std::vector<Move> Parse(std::string_view text) {
  std::vector<Move> moves;
  moves.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    if (auto f = kFaces.find(c); f != std::string_view::npos) {
      moves.push_back({static_cast<int>(f), 1});
    } else if (auto g = kLowerFaces.find(c); g != std::string_view::npos) {
      moves.push_back({static_cast<int>(g), 3});
    } else if ((c == '2' || c == '\'') && !moves.empty()) {
      // Suffixes change the last move and may stack: R2' gives 4 - 2 = 2, and R'2 gives 3 * 2 % 4
      // = 2. R22 gives 0 and R22' gives 4, which is why users of turns reduce it modulo 4.
      int& turns = moves.back().turns;
      turns = c == '2' ? turns * 2 % 4 : 4 - turns;
    } else {
      throw std::invalid_argument("bad move text \"" + std::string(text) + "\" at '" +
                                  std::string(1, c) + "'");
    }
  }
  return moves;
}

std::string Format(const std::vector<Move>& moves) {
  std::string out;
  for (const Move& m : moves) {
    if (m.turns % 4 == 0) continue;
    if (!out.empty()) out += ' ';
    out += kFaces[m.face];
    if (m.turns % 4 == 2) out += '2';
    if (m.turns % 4 == 3) out += '\'';
  }
  return out;
}

}  // namespace

CubeSimulator::CubeSimulator() : facelets_(kSolvedFacelets) {}

CubeSimulator::CubeSimulator(std::string_view facelets) : facelets_(facelets) {
  if (facelets_.size() != 54) throw std::invalid_argument("a cube has 54 facelets");
}

void CubeSimulator::Turn(int face, int turns) {
  const FaceTurns& face_turns = Targets().at(face);
  // A C++ remainder keeps the sign, so -1 needs the added 4 to become 3.
  const int quarter_turns = (turns % 4 + 4) % 4;
  if (quarter_turns == 0) return;
  const Permutation& target = face_turns[quarter_turns - 1];
  // Writing into facelets_ directly would overwrite stickers not yet moved.
  std::array<char, 54> next;
  for (int i = 0; i < 54; ++i) next[target[i]] = facelets_[i];
  facelets_.assign(next.begin(), next.end());
}

void CubeSimulator::Apply(std::string_view moves) {
  // Parse finishes before the first turn, so bad text throws with the cube unchanged.
  for (const Move& m : Parse(moves)) Turn(m.face, m.turns);
}

bool CubeSimulator::IsSolved() const {
  for (int face = 0; face < 6; ++face) {
    for (int i = 1; i < 9; ++i) {
      // The reference is the face's own first sticker, not a fixed letter, so any colouring can
      // count as solved.
      if (facelets_[face * 9 + i] != facelets_[face * 9]) return false;
    }
  }
  return true;
}

std::string ApplyMoves(std::string_view moves, std::string_view start) {
  CubeSimulator cube(start);
  cube.Apply(moves);
  return cube.Facelets();
}

bool Solves(std::string_view facelets, std::string_view moves) {
  CubeSimulator cube(facelets);
  cube.Apply(moves);
  return cube.IsSolved();
}

std::string InvertMoves(std::string_view moves) {
  std::vector<Move> parsed = Parse(moves);
  // The last move is undone first: R U2 becomes U2 R'.
  std::vector<Move> inverse(parsed.rbegin(), parsed.rend());
  for (Move& m : inverse) m.turns = (4 - m.turns % 4) % 4;
  return Format(inverse);
}

std::string RandomMoves(base::RandomSource& random, int count) {
  std::vector<Move> moves;
  while (static_cast<int>(moves.size()) < count) {
    const int face = static_cast<int>(random.Next(6));
    // A repeated face is drawn again, since R R2 would merge into one turn; U D U can still occur.
    if (!moves.empty() && moves.back().face == face) continue;
    moves.push_back({face, static_cast<int>(random.Next(3)) + 1});
  }
  return Format(moves);
}

StickerPlace StickerPlaceOf(int index) {
  if (index < 0 || index >= 54) throw std::out_of_range("facelet index out of range");
  const Sticker s = StickerAt(index);
  return {{s.position.x, s.position.y, s.position.z}, {s.normal.x, s.normal.y, s.normal.z}};
}

}  // namespace testkit
