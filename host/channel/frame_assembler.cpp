#include "host/channel/frame_assembler.h"

namespace host {

void FrameAssembler::KeepRest(std::span<const std::uint8_t> data, std::size_t consumed,
                              bool fromPending) {
  if (fromPending) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(consumed));
  } else {
    pending_.assign(data.begin() + static_cast<std::ptrdiff_t>(consumed), data.end());
  }
}

}  // namespace host
