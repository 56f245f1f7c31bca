#pragma once
// Byte helpers the channel's tests share.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "host/channel/byte_buffer.h"

namespace host::testsupport {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes Frame(std::uint16_t id, std::string_view body) {
  const std::size_t length = 2 + body.size();
  ByteBuffer frame;
  frame.WriteShort(static_cast<std::uint16_t>(length));
  frame.WriteShort(id);
  for (char c : body) frame.WriteByte(static_cast<std::uint8_t>(c));
  return frame.ToBytes();
}

}  // namespace host::testsupport
