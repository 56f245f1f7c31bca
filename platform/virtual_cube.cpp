#include "platform/virtual_cube.h"

#include <array>
#include <stdexcept>
#include <string>

#include "base/random.h"

namespace platform {
namespace {

constexpr std::string_view kFaceLetters = "URFDLB";
constexpr std::string_view kInverseLetters = "urfdlb";

// One face's clockwise quarter turn: the piece in cycle[i] moves to
// cycle[i + 1] (the last to the first), corner labels `swapA` and `swapB`
// trade places, and edges flip when `flipsEdges`.
struct TurnRule {
  std::array<int, 4> corners;
  std::array<int, 4> edges;
  std::uint8_t swapA;
  std::uint8_t swapB;
  bool flipsEdges;
};

// Slots: corners 0-7 DFL DBL DBR DFR UFL ULB UBR URF, edges 0-11 DF DL DB DR
// FL BL BR FR UF UL UB UR. Labels: 3 U/D, 1 F/B, 2 L/R.
constexpr std::array<TurnRule, 6> kRules = {{
    {{7, 4, 5, 6}, {11, 8, 9, 10}, 1, 2, false},  // U
    {{6, 2, 3, 7}, {6, 3, 7, 11}, 3, 1, false},   // R
    {{3, 0, 4, 7}, {7, 0, 4, 8}, 3, 2, true},     // F
    {{1, 0, 3, 2}, {1, 0, 3, 2}, 1, 2, false},    // D
    {{4, 0, 1, 5}, {4, 1, 5, 9}, 3, 1, false},    // L
    {{5, 1, 2, 6}, {5, 2, 6, 10}, 3, 2, true},    // B
}};

template <std::size_t N>
void Cycle(std::array<std::uint8_t, N>& ids, std::array<std::uint8_t, N>& orientations,
           const std::array<int, 4>& cycle, std::uint8_t (*relabel)(std::uint8_t, const TurnRule&),
           const TurnRule& rule) {
  const std::uint8_t lastId = ids[cycle[3]];
  const std::uint8_t lastOrientation = orientations[cycle[3]];
  for (int i = 3; i > 0; --i) {
    ids[cycle[i]] = ids[cycle[i - 1]];
    orientations[cycle[i]] = relabel(orientations[cycle[i - 1]], rule);
  }
  ids[cycle[0]] = lastId;
  orientations[cycle[0]] = relabel(lastOrientation, rule);
}

std::uint8_t RelabelCorner(std::uint8_t label, const TurnRule& rule) {
  if (label == rule.swapA) return rule.swapB;
  if (label == rule.swapB) return rule.swapA;
  return label;
}

std::uint8_t RelabelEdge(std::uint8_t label, const TurnRule& rule) {
  return rule.flipsEdges ? static_cast<std::uint8_t>(3 - label) : label;
}

}  // namespace

std::vector<FaceTurn> ParseMoves(std::string_view text) {
  std::vector<FaceTurn> turns;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (const auto face = kFaceLetters.find(c); face != std::string_view::npos) {
      turns.push_back({static_cast<CubeFace>(face), 1});
    } else if (const auto inverse = kInverseLetters.find(c); inverse != std::string_view::npos) {
      turns.push_back({static_cast<CubeFace>(inverse), 3});
    } else if ((c == '2' || c == '\'') && !turns.empty()) {
      int& quarter = turns.back().quarterTurns;
      quarter = c == '2' ? quarter * 2 % 4 : (4 - quarter) % 4;
    } else {
      throw std::invalid_argument("bad move text \"" + std::string(text) + "\" at '" +
                                  std::string(1, c) + "'");
    }
  }
  return turns;
}

void VirtualCube::Turn(std::string_view moves, const std::function<void()>& afterQuarterTurn) {
  for (const FaceTurn& turn : ParseMoves(moves)) {
    for (int i = 0; i < turn.quarterTurns; ++i) {
      QuarterTurn(turn.face);
      if (afterQuarterTurn) afterQuarterTurn();
    }
  }
}

void VirtualCube::QuarterTurn(CubeFace face) {
  const TurnRule& rule = kRules[static_cast<int>(face)];
  Cycle(state_.cornerIds, state_.cornerOrientations, rule.corners, RelabelCorner, rule);
  Cycle(state_.edgeIds, state_.edgeOrientations, rule.edges, RelabelEdge, rule);
}

void VirtualCube::Reset() {
  state_ = {};
  for (int slot = 0; slot < device::kCornerSlots; ++slot) {
    state_.cornerIds[slot] = static_cast<std::uint8_t>(slot + 1);
    state_.cornerOrientations[slot] = 3;
  }
  for (int slot = 0; slot < device::kEdgeSlots; ++slot) {
    state_.edgeIds[slot] = static_cast<std::uint8_t>(slot + 1);
    state_.edgeOrientations[slot] = 1;
  }
}

bool VirtualCube::IsSolved() const {
  VirtualCube solved;
  return Packet() == solved.Packet();
}

device::StatePacket VirtualCube::MixedPacket(base::RandomSource& random) const {
  return device::PacketEncoder::Mix(Packet(), static_cast<std::uint8_t>(random.Next(256)));
}

}  // namespace platform
