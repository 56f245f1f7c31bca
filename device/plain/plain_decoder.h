#pragma once
// A plain build of the packet codec's converters, for same-answer tests and
// side-by-side benchmarks; the library's BluetoothDecoder is the one to use.

#include <cstdint>
#include <span>

#include "device/state_packet.h"

namespace device::plain {

// As BluetoothDecoder::ConverseToPaperType and ::converseToAssembleType.
ColourNet ConverseToPaperType(std::span<const std::uint8_t> packet);
PieceForm ConverseToAssembleType(std::span<const std::int32_t> net);

}  // namespace device::plain
