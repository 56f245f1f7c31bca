#include "testing/cube444_simulator.h"

#include <stdexcept>

#include "testing/cube_simulator.h"

namespace testkit {
namespace {

using Vec = std::array<int, 3>;

int Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Add(const Vec& a, const Vec& b, int k = 1) {
  return {a[0] + k * b[0], a[1] + k * b[1], a[2] + k * b[2]};
}

// Clockwise quarter turn seen from outside along `axis`: v' = -(a x v) + a (a . v).
Vec TurnClockwise(const Vec& v, const Vec& axis) {
  const Vec c = Cross(axis, v);
  const int d = Dot(axis, v);
  return {-c[0] + axis[0] * d, -c[1] + axis[1] * d, -c[2] + axis[2] * d};
}

struct Sticker {
  Vec position;
  Vec normal;
};

// The face's layout comes from the 3x3x3 simulator's: its normal and the
// directions of a row and of a column.
std::array<Sticker, kCube444Stickers> Layout() {
  std::array<Sticker, kCube444Stickers> all{};
  for (int face = 0; face < 6; ++face) {
    const StickerPlace first = StickerPlaceOf(9 * face);
    const StickerPlace right = StickerPlaceOf(9 * face + 2);
    const StickerPlace below = StickerPlaceOf(9 * face + 6);
    const Vec n = first.normal;
    Vec across{}, down{};
    for (int k = 0; k < 3; ++k) {
      across[k] = (right.position[k] - first.position[k]) / 2;
      down[k] = (below.position[k] - first.position[k]) / 2;
    }
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        const Vec p = Add(Add({3 * n[0], 3 * n[1], 3 * n[2]}, across, 2 * c - 3), down, 2 * r - 3);
        all[face * 16 + r * 4 + c] = {p, n};
      }
    }
  }
  return all;
}

const std::array<Sticker, kCube444Stickers>& Places() {
  static const auto layout = Layout();
  return layout;
}

// Targets()[face][layers kind][turns - 1][i]: where sticker i goes.
using Permutation = std::array<int, kCube444Stickers>;
constexpr std::array<int, 3> kLayers = {1, 2, 4};
const std::array<std::array<std::array<Permutation, 3>, 3>, 6>& Targets() {
  static const auto targets = [] {
    std::array<std::array<std::array<Permutation, 3>, 3>, 6> all{};
    for (int face = 0; face < 6; ++face) {
      const Vec axis = Places()[face * 16].normal;
      for (int kind = 0; kind < 3; ++kind) {
        // Layer k (1 outer) has coordinate 5 - 2k along the axis.
        const int lowest = 5 - 2 * kLayers[kind];
        for (int i = 0; i < kCube444Stickers; ++i) {
          Sticker s = Places()[i];
          for (int turns = 1; turns <= 3; ++turns) {
            if (Dot(s.position, axis) >= lowest) {
              s = {TurnClockwise(s.position, axis), TurnClockwise(s.normal, axis)};
            }
            const int to = Cube444Simulator::StickerAt(s.position, s.normal);
            if (to < 0) throw std::logic_error("sticker off the cube");
            all[face][kind][turns - 1][i] = to;
          }
        }
      }
    }
    return all;
  }();
  return targets;
}

constexpr std::string_view kFaces = "URFDLB";
constexpr std::string_view kRotations = "yxz";  // about U, R, F

struct Move {
  int face;
  int layers;
  int turns;
};

std::vector<Move> Parse(std::string_view text) {
  std::vector<Move> moves;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (const auto f = kFaces.find(c); f != std::string_view::npos) {
      moves.push_back({static_cast<int>(f), 1, 1});
      if (i + 1 < text.size() && text[i + 1] == 'w') {
        moves.back().layers = 2;
        ++i;
      }
    } else if (const auto r = kRotations.find(c); r != std::string_view::npos) {
      moves.push_back({static_cast<int>(r), 4, 1});
    } else if ((c == '2' || c == '\'') && !moves.empty() && moves.back().turns == 1) {
      moves.back().turns = c == '2' ? 2 : 3;
    } else {
      throw std::invalid_argument("bad 4x4x4 move text \"" + std::string(text) + "\" at '" +
                                  std::string(1, c) + "'");
    }
  }
  return moves;
}

}  // namespace

Cube444Simulator::Cube444Simulator() : stickers_(Cube444Solved()) {}

Cube444Simulator::Cube444Simulator(std::string_view stickers) : stickers_(stickers) {
  if (stickers_.size() != kCube444Stickers) {
    throw std::invalid_argument("a 4x4x4 cube has 96 stickers");
  }
}

int Cube444Simulator::StickerAt(const std::array<int, 3>& position,
                                const std::array<int, 3>& normal) {
  for (int i = 0; i < kCube444Stickers; ++i) {
    if (Places()[i].position == position && Places()[i].normal == normal) return i;
  }
  return -1;
}

void Cube444Simulator::Turn(int face, int layers, int turns) {
  int kind = 0;
  while (kind < 3 && kLayers[kind] != layers) ++kind;
  if (face < 0 || face >= 6 || kind == 3) throw std::invalid_argument("no such 4x4x4 turn");
  const int quarter = (turns % 4 + 4) % 4;
  if (quarter == 0) return;
  const Permutation& to = Targets()[face][kind][quarter - 1];
  std::string next(kCube444Stickers, ' ');
  for (int i = 0; i < kCube444Stickers; ++i) next[to[i]] = stickers_[i];
  stickers_ = next;
}

void Cube444Simulator::Apply(std::string_view moves) {
  for (const Move& m : Parse(moves)) Turn(m.face, m.layers, m.turns);
}

bool Cube444Simulator::IsSolved() const {
  for (int i = 0; i < kCube444Stickers; ++i) {
    if (stickers_[i] != stickers_[i / 16 * 16]) return false;
  }
  return true;
}

std::vector<std::string> Cube444Simulator::Orientations() const {
  std::vector<std::string> out;
  for (const char* top : {"", "x", "x2", "x'", "z", "z'"}) {
    for (const char* turn : {"", "y", "y2", "y'"}) {
      Cube444Simulator c(stickers_);
      c.Apply(top);
      c.Apply(turn);
      out.push_back(c.Stickers());
    }
  }
  return out;
}

std::string Cube444Solved() {
  std::string s;
  for (const char f : kFaces) s.append(16, f);
  return s;
}

}  // namespace testkit
