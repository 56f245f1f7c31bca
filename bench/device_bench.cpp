// Throughput of the state-packet codec over a pool of random valid packets;
// items/s counts packets. None of these paths allocates.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/random.h"
#include "bench/allocation_count.h"
#include "bench/side_by_side.h"
#include "device/bluetooth_decoder.h"
#include "device/codec_test_support.h"
#include "device/mixer_decoder.h"
#include "device/packet_encoder.h"
#include "device/plain/plain_decoder.h"

namespace {

using device::BluetoothDecoder;
using device::PacketEncoder;

constexpr int kPoolSize = 1000;

// Index i in each vector belongs to the same random piece state, held in a different form, so the
// benchmarks work on matching data.
struct Pool {
  std::vector<device::PieceState> states;
  std::vector<device::StatePacket> plain, mixed;
  std::vector<device::ColourNet> nets;
};

// Built on the first call and kept for the rest of the process; the fixed seed gives each run the
// same packets.
const Pool& SharedPool() {
  static const Pool pool = [] {
    base::RandomSource random(2718);
    Pool p;
    for (int i = 0; i < kPoolSize; ++i) {
      p.states.push_back(device::testdata::RandomPieceState(random));
      p.plain.push_back(PacketEncoder::Encode(p.states.back()));
      // Next(256) returns 0 to 255, so the narrowing cast loses nothing.
      p.mixed.push_back(
          PacketEncoder::Mix(p.plain.back(), static_cast<std::uint8_t>(random.Next(256))));
      p.nets.push_back(BluetoothDecoder::ConverseToPaperType(p.plain.back()));
    }
    return p;
  }();
  return pool;
}

// Runs `work` over the pool, one packet per iteration.
template <typename Items, typename Work>
void OverPool(benchmark::State& state, const Items& items, Work work) {
  std::size_t i = 0;
  // Callers pass SharedPool() as an argument, so the pool already exists here and its own
  // allocations stay out of the count.
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    auto result = work(items[i]);
    benchmark::DoNotOptimize(result);
    // A compare and reset wraps the index without a division in the timed path.
    if (++i == items.size()) i = 0;
  }
  // This is the total over the whole run, not a mean, so a single stray allocation still shows.
  state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
  state.SetItemsProcessed(state.iterations());
}

void BM_ConverseToPaperType(benchmark::State& state) {
  OverPool(state, SharedPool().plain,
           [](const device::StatePacket& p) { return BluetoothDecoder::ConverseToPaperType(p); });
}
BENCHMARK(BM_ConverseToPaperType);

void BM_converseToAssembleType(benchmark::State& state) {
  OverPool(state, SharedPool().nets,
           [](const device::ColourNet& n) { return BluetoothDecoder::converseToAssembleType(n); });
}
BENCHMARK(BM_converseToAssembleType);

// The plain build and the library side by side on the same pool.
void BM_ConverseToPaperTypeSideBySide(benchmark::State& state) {
  bench::ThroughputSideBySide(
      state, SharedPool().plain,
      [](const device::StatePacket& p) { return device::plain::ConverseToPaperType(p); },
      [](const device::StatePacket& p) { return BluetoothDecoder::ConverseToPaperType(p); });
}
BENCHMARK(BM_ConverseToPaperTypeSideBySide);

void BM_converseToAssembleTypeSideBySide(benchmark::State& state) {
  bench::ThroughputSideBySide(
      state, SharedPool().nets,
      [](const device::ColourNet& n) { return device::plain::ConverseToAssembleType(n); },
      [](const device::ColourNet& n) { return BluetoothDecoder::converseToAssembleType(n); });
}
BENCHMARK(BM_converseToAssembleTypeSideBySide);

void BM_CubeDataMixDecoder(benchmark::State& state) {
  OverPool(state, SharedPool().mixed, [](const device::StatePacket& p) {
    return device::MixerDecoder::CubeDataMixDecoder(p);
  });
}
BENCHMARK(BM_CubeDataMixDecoder);

void BM_PacketEncoderEncodeAndMix(benchmark::State& state) {
  // The byte wraps from 255 to 0, so successive calls run through all 256 values. The lambda holds
  // it by reference, so the count carries on although OverPool takes `work` by value.
  std::uint8_t offsets = 0;
  OverPool(state, SharedPool().states, [&offsets](const device::PieceState& s) {
    return PacketEncoder::Mix(PacketEncoder::Encode(s), offsets++);
  });
}
BENCHMARK(BM_PacketEncoderEncodeAndMix);

}  // namespace
