// The TCP channel: frame reassembly on read-sized chunks, and frames from a
// loopback server until they are queued as socket events.

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "host/byte_buffer.h"
#include "host/frame_assembler.h"
#include "host/socket_client.h"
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
      assembler.Append(std::span(stream).subspan(at, size),
                       [&](std::span<const std::uint8_t> payload) {
                         auto buffer = std::make_shared<host::ByteBuffer>(
                             Bytes(payload.begin(), payload.end()));
                         benchmark::DoNotOptimize(buffer->ReadShort());
                       });
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_AssembleIntoEventBuffers);

// A locked first-in first-out queue like the network manager's.
class EventQueue {
 public:
  void Add(int id, std::shared_ptr<host::ByteBuffer> data) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(id, std::move(data));
    changed_.notify_one();
  }
  void WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return events_.size() >= count; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<int, std::shared_ptr<host::ByteBuffer>>> events_;
};

void BM_TenThousandLoopbackFramesIntoTheQueue(benchmark::State& state) {
  constexpr int kFrames = 10000;
  const Bytes stream = FrameStream(kFrames, 100);
  testkit::LoopbackServer server;
  EventQueue queue;
  host::SocketClient client([&](int id, auto data) { queue.Add(id, std::move(data)); },
                            [](std::string_view) {});
  client.OnRegister();
  client.ConnectServer("127.0.0.1", server.port());
  queue.WaitFor(1);
  server.WaitForConnections(1);
  for (auto _ : state) {
    queue.Clear();
    server.Send(0, stream);
    queue.WaitFor(kFrames);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_TenThousandLoopbackFramesIntoTheQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
