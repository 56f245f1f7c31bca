// The TCP channel: frame reassembly on read-sized chunks, and frames from a
// loopback server until they are queued as socket events.

#include <benchmark/benchmark.h>

#include <thread>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/channel/byte_buffer.h"
#include "host/channel/frame_assembler.h"
#include "host/channel/network_manager.h"
#include "host/channel/socket_client.h"
#include "testing/host_runtime.h"
#include "testing/loopback_server.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// `count` frames of `frameBytes` each (length included), ids 0, 1, 2, ...
Bytes FrameStream(int count, std::size_t frameBytes) {
  host::ByteBuffer stream;
  for (int i = 0; i < count; ++i) {
    stream.WriteShort(static_cast<std::uint16_t>(frameBytes - 2));
    stream.WriteShort(static_cast<std::uint16_t>(i));
    for (std::size_t b = 4; b < frameBytes; ++b) stream.WriteByte(static_cast<std::uint8_t>(b));
  }
  return stream.ToBytes();
}

void BM_AssembleReadSizedChunksOf100ByteFrames(benchmark::State& state) {
  const Bytes stream = FrameStream(8192, 100);
  host::FrameAssembler assembler;
  std::size_t payloads = 0;
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += host::SocketClient::MAX_READ) {
      const std::size_t size = std::min(host::SocketClient::MAX_READ, stream.size() - at);
      assembler.Append(std::span(stream).subspan(at, size),
                       [&](std::span<const std::uint8_t> payload) {
                         benchmark::DoNotOptimize(payload.data());
                         ++payloads;
                       });
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
  state.counters["payloads"] = static_cast<double>(payloads);
}
BENCHMARK(BM_AssembleReadSizedChunksOf100ByteFrames);

// The same, making each payload into the event's reading buffer, id read.
void BM_AssembleIntoEventBuffers(benchmark::State& state) {
  const Bytes stream = FrameStream(8192, 100);
  host::FrameAssembler assembler;
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += host::SocketClient::MAX_READ) {
      const std::size_t size = std::min(host::SocketClient::MAX_READ, stream.size() - at);
      assembler.Append(
          std::span(stream).subspan(at, size), [&](std::span<const std::uint8_t> payload) {
            auto buffer = std::make_shared<host::ByteBuffer>(Bytes(payload.begin(), payload.end()));
            benchmark::DoNotOptimize(buffer->ReadShort());
          });
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_AssembleIntoEventBuffers);

// Frames sent by a loopback server until all of them wait in the network
// manager's event queue, then one frame drains them.
void BM_TenThousandLoopbackFramesIntoTheQueue(benchmark::State& state) {
  constexpr std::size_t kFrames = 10000;
  const Bytes stream = FrameStream(kFrames, 100);
  testkit::LoopbackServer server;
  testkit::HostRuntime runtime;
  engine::World& world = runtime.world;
  world.log().SetSink({});
  world.CreateObject("GameManager");
  host::NetworkManager* network = host::Facade::AddManager<host::NetworkManager>("NetworkManager");
  network->GetSocketClient().ConnectServer("127.0.0.1", server.port());
  server.WaitForConnections(1);
  while (!network->GetSocketClient().IsConnected()) std::this_thread::yield();
  world.RunFrame(1.0 / 30);
  for (auto _ : state) {
    server.Send(0, stream);
    while (host::NetworkManager::QueuedEvents() < kFrames) std::this_thread::yield();
    state.PauseTiming();
    world.RunFrame(1.0 / 30);  // the drain
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_TenThousandLoopbackFramesIntoTheQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
