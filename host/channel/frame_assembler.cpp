#include "host/channel/frame_assembler.h"

#include <algorithm>
#include <stdexcept>

namespace host {

std::vector<std::uint8_t> EncodeFrame(std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxFramePayload) throw std::length_error("frame payload too long");
  std::vector<std::uint8_t> frame(2 + payload.size());
  frame[0] = static_cast<std::uint8_t>(payload.size() & 0xFF);
  frame[1] = static_cast<std::uint8_t>(payload.size() >> 8);
  std::copy(payload.begin(), payload.end(), frame.begin() + 2);
  return frame;
}

void FrameAssembler::KeepRest(std::span<const std::uint8_t> data, std::size_t consumed,
                              bool fromPending) {
  if (fromPending) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(consumed));
  } else {
    pending_.assign(data.begin() + static_cast<std::ptrdiff_t>(consumed), data.end());
  }
}

}  // namespace host
