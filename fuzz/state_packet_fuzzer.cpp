// The state-packet de-mixer and codec. Raw bytes must never crash either;
// a packet built from a legal piece state, mixed with any key offsets,
// de-mixes to itself and its colour net re-encodes to its piece bytes.
#include <algorithm>
#include <cstdint>
#include <numeric>

#include "device/bluetooth_decoder.h"
#include "device/mixer_decoder.h"
#include "device/packet_encoder.h"
#include "fuzz/fuzz_input.h"

namespace {

// A permutation of 1..N drawn from the input.
template <std::size_t N>
std::array<std::uint8_t, N> Permutation(fuzz::FuzzInput& input) {
  std::array<std::uint8_t, N> ids{};
  std::iota(ids.begin(), ids.end(), std::uint8_t{1});
  for (std::size_t i = N - 1; i > 0; --i)
    std::swap(ids[i], ids[input.Below(static_cast<unsigned>(i + 1))]);
  return ids;
}

void CheckRaw(std::span<const std::uint8_t> bytes) {
  (void)device::MixerDecoder::CubeDataMixDecoder(bytes);
  (void)device::BluetoothDecoder::ConverseToPaperType(bytes);
  device::ColourNet net{};
  for (std::size_t i = 0; i < net.size() && i < bytes.size(); ++i) net[i] = bytes[i] % 8;
  (void)device::BluetoothDecoder::converseToAssembleType(net);
}

void CheckRoundTrip(fuzz::FuzzInput& input) {
  device::PieceState state;
  state.cornerIds = Permutation<device::kCornerSlots>(input);
  state.edgeIds = Permutation<device::kEdgeSlots>(input);
  for (auto& o : state.cornerOrientations) o = static_cast<std::uint8_t>(1 + input.Below(3));
  for (auto& o : state.edgeOrientations) o = static_cast<std::uint8_t>(1 + input.Below(2));
  const device::StatePacket plain = device::PacketEncoder::Encode(state);
  const device::StatePacket mixed = device::PacketEncoder::Mix(plain, input.Byte());
  const auto unmixed = device::MixerDecoder::CubeDataMixDecoder(mixed);
  if (!unmixed || !std::equal(plain.begin(), plain.begin() + 18, unmixed->begin()))
    fuzz::Fail("a mixed packet does not de-mix to itself");
  const device::ColourNet net = device::BluetoothDecoder::ConverseToPaperType(plain);
  const device::PieceForm pieces = device::BluetoothDecoder::converseToAssembleType(net);
  if (!std::equal(pieces.begin(), pieces.end(), plain.begin()))
    fuzz::Fail("a packet's colour net does not re-encode to its pieces");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckRaw(std::span(data, size));
  fuzz::FuzzInput input(data, size);
  CheckRoundTrip(input);
  return 0;
}
