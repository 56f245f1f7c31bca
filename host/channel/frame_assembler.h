#pragma once
// The TCP channel's frames: a 16-bit little-endian payload length, then the
// payload. EncodeFrame writes one; FrameAssembler reassembles them from the
// chunks a stream delivers. Pure: no I/O, no threads; one assembler per
// connection.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace host {

// The largest payload a frame's length field holds.
inline constexpr std::size_t kMaxFramePayload = std::numeric_limits<std::uint16_t>::max();

// The frame holding `payload`, which must not exceed kMaxFramePayload bytes
// (std::length_error otherwise).
std::vector<std::uint8_t> EncodeFrame(std::span<const std::uint8_t> payload);

class FrameAssembler {
 public:
  enum class Status {
    kOk,
    // A complete payload too short to hold its 2-byte message id: the stream
    // can no longer be trusted. Payloads before it were handed on; the
    // assembler is emptied.
    kShortPayload,
  };

  // Adds `bytes` and calls `onPayload(std::span<const std::uint8_t>)` for
  // every complete payload, in stream order. Frames are taken while more
  // than 2 bytes remain, so a lone length stays buffered until more bytes
  // come. The span lives until `onPayload` returns; `onPayload` must not
  // call back into this assembler.
  template <class OnPayload>
  Status Append(std::span<const std::uint8_t> bytes, OnPayload&& onPayload);

  // Bytes kept for an incomplete frame.
  std::size_t buffered() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  static std::size_t LengthAt(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::size_t>(data[at]) | static_cast<std::size_t>(data[at + 1]) << 8;
  }
  // Keeps data[consumed..] for the next chunk.
  void KeepRest(std::span<const std::uint8_t> data, std::size_t consumed, bool fromPending);

  std::vector<std::uint8_t> pending_;
};

template <class OnPayload>
FrameAssembler::Status FrameAssembler::Append(std::span<const std::uint8_t> bytes,
                                              OnPayload&& onPayload) {
  // With nothing pending, frames are cut straight out of the chunk.
  const bool fromPending = !pending_.empty();
  if (fromPending) pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  const std::span<const std::uint8_t> data = fromPending ? std::span(pending_) : bytes;
  std::size_t at = 0;
  while (data.size() - at > 2) {
    const std::size_t length = LengthAt(data, at);
    if (data.size() - at - 2 < length) break;
    if (length < 2) {
      pending_.clear();
      return Status::kShortPayload;
    }
    onPayload(data.subspan(at + 2, length));
    at += 2 + length;
  }
  KeepRest(data, at, fromPending);
  return Status::kOk;
}

}  // namespace host
