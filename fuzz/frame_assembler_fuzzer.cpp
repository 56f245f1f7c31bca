// The TCP frame assembler: the same stream cut into any chunks gives the
// same frames, the same verdict and the same bytes left over.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "host/channel/frame_assembler.h"

namespace {

struct Outcome {
  std::vector<std::vector<std::uint8_t>> payloads;
  bool shortPayload = false;
  std::size_t buffered = 0;
  bool operator==(const Outcome&) const = default;
};

template <class NextChunk>
Outcome Feed(std::span<const std::uint8_t> stream, NextChunk nextChunk) {
  host::FrameAssembler assembler;
  Outcome outcome;
  const auto keep = [&](std::span<const std::uint8_t> payload) {
    outcome.payloads.emplace_back(payload.begin(), payload.end());
  };
  while (!stream.empty()) {
    const std::size_t n = std::min(nextChunk(), stream.size());
    if (assembler.Append(stream.first(n), keep) == host::FrameAssembler::Status::kShortPayload) {
      outcome.shortPayload = true;
      return outcome;
    }
    stream = stream.subspan(n);
  }
  outcome.buffered = assembler.buffered();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::size_t cuts = input.Below(64);
  std::vector<std::size_t> chunks;
  for (std::size_t i = 0; i < cuts; ++i) chunks.push_back(1 + input.Byte());
  const std::span<const std::uint8_t> stream = input.Rest();
  const Outcome whole = Feed(stream, [&] { return stream.size(); });
  std::size_t next = 0;
  const Outcome chunked = Feed(
      stream, [&] { return chunks.empty() ? std::size_t{1} : chunks[next++ % chunks.size()]; });
  if (!(whole == chunked)) fuzz::Fail("chunking changed the frames");
  return 0;
}
