#pragma once
// The virtual smart cube: a cubie state in the device's own slot numbering
// and orientation labels (see device/bluetooth_decoder.h), turned by move
// text and reported as the device's state packet, plain or mixed.
//
// Orientation labels name the face family a piece's reference sticker lies
// on (corners: 3 U or D, 1 F or B, 2 L or R; edges: 1 on the slot's
// reference face, 2 off it), so a quarter turn only moves pieces along its
// cycles and relabels their orientation.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "device/packet_encoder.h"
#include "device/state_packet.h"

namespace base {
class RandomSource;
}

namespace platform {

// Faces in facelet order.
enum class CubeFace { kU, kR, kF, kD, kL, kB };

struct FaceTurn {
  CubeFace face;
  int quarterTurns;  // clockwise, 0-3
  friend bool operator==(const FaceTurn&, const FaceTurn&) = default;
};

// "R U2 F'" or "RRu": a face letter URFDLB turns clockwise, urfdlb
// counter-clockwise, each following "2" doubles and each "'" inverts the
// move before it; blanks, tabs and line breaks may stand anywhere.
// std::invalid_argument for anything else.
std::vector<FaceTurn> ParseMoves(std::string_view text);

class VirtualCube {
 public:
  VirtualCube() { Reset(); }

  // Parses the whole text first (a bad text changes nothing), then turns
  // quarter turn by quarter turn, calling `afterQuarterTurn` after each.
  void Turn(std::string_view moves, const std::function<void()>& afterQuarterTurn = {});
  void QuarterTurn(CubeFace face);
  void Reset();

  const device::PieceState& state() const { return state_; }
  bool IsSolved() const;
  // Plain packet: bytes 18 and 19 are 0.
  device::StatePacket Packet() const { return device::PacketEncoder::Encode(state_); }
  // Mixed with offsets drawn from `random`.
  device::StatePacket MixedPacket(base::RandomSource& random) const;

 private:
  device::PieceState state_;
};

}  // namespace platform
