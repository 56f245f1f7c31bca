#include "host/channel/byte_buffer.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

namespace host {
namespace {

template <class T>
using Raw = std::make_unsigned_t<T>;

// Byte order reversed: floating-point values travel big-endian.
template <class U>
U Reversed(U value) {
  U reversed = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) {
    reversed = static_cast<U>(reversed << 8 | (value & 0xFF));
    value = static_cast<U>(value >> 8);
  }
  return reversed;
}

}  // namespace

void ByteBuffer::Require() const {
  if (closed_) throw std::logic_error("ByteBuffer: the buffer is closed");
}

void ByteBuffer::Append(std::span<const std::uint8_t> bytes) {
  Require();
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

template <class T>
void ByteBuffer::WriteLittle(T value) {
  auto raw = static_cast<Raw<T>>(value);
  std::uint8_t bytes[sizeof(T)];
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(raw & 0xFF);
    raw = static_cast<Raw<T>>(raw >> 8);
  }
  Append(bytes);
}

template <class T>
T ByteBuffer::ReadLittle() {
  const auto bytes = Take(sizeof(T));
  Raw<T> raw = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) raw = static_cast<Raw<T>>(raw << 8 | bytes[i]);
  return static_cast<T>(raw);
}

std::span<const std::uint8_t> ByteBuffer::Take(std::int64_t count) {
  Require();
  if (count < 0)
    throw std::out_of_range("ByteBuffer: negative byte count " + std::to_string(count));
  if (static_cast<std::uint64_t>(count) > remaining()) {
    throw std::out_of_range("ByteBuffer: reading " + std::to_string(count) + " bytes with " +
                            std::to_string(remaining()) + " left");
  }
  const auto taken = std::span(data_).subspan(read_, static_cast<std::size_t>(count));
  read_ += taken.size();
  return taken;
}

std::int32_t ByteBuffer::CheckedCount(std::size_t count) const {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("ByteBuffer: " + std::to_string(count) + " bytes do not fit a count");
  }
  return static_cast<std::int32_t>(count);
}

void ByteBuffer::WriteByte(std::uint8_t value) { Append(std::span(&value, 1)); }
void ByteBuffer::WriteShort(std::uint16_t value) { WriteLittle(value); }
void ByteBuffer::WriteInt(std::int32_t value) { WriteLittle(value); }
void ByteBuffer::WriteLong(std::int64_t value) { WriteLittle(value); }
void ByteBuffer::WriteFloat(float value) {
  WriteLittle(Reversed(std::bit_cast<std::uint32_t>(value)));
}
void ByteBuffer::WriteDouble(double value) {
  WriteLittle(Reversed(std::bit_cast<std::uint64_t>(value)));
}

void ByteBuffer::WriteString(std::string_view text) {
  Require();
  if (text.size() > kMaxStringBytes) {
    throw std::length_error("ByteBuffer.WriteString: " + std::to_string(text.size()) +
                            " bytes, at most " + std::to_string(kMaxStringBytes) + " fit");
  }
  WriteShort(static_cast<std::uint16_t>(text.size()));
  Append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ByteBuffer::WriteBytes(std::span<const std::uint8_t> bytes) {
  WriteInt(CheckedCount(bytes.size()));
  Append(bytes);
}

std::uint8_t ByteBuffer::ReadByte() { return Take(1)[0]; }
std::uint16_t ByteBuffer::ReadShort() { return ReadLittle<std::uint16_t>(); }
std::int32_t ByteBuffer::ReadInt() { return ReadLittle<std::int32_t>(); }
std::int64_t ByteBuffer::ReadLong() { return ReadLittle<std::int64_t>(); }
float ByteBuffer::ReadFloat() {
  return std::bit_cast<float>(Reversed(ReadLittle<std::uint32_t>()));
}
double ByteBuffer::ReadDouble() {
  return std::bit_cast<double>(Reversed(ReadLittle<std::uint64_t>()));
}

template <class Count>
std::span<const std::uint8_t> ByteBuffer::TakeCounted() {
  // A failed read leaves the cursor where it was, count included.
  const std::size_t start = read_;
  try {
    return Take(ReadLittle<Count>());
  } catch (...) {
    read_ = start;
    throw;
  }
}

std::string ByteBuffer::ReadString() {
  const auto bytes = TakeCounted<std::uint16_t>();
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ByteBuffer::ReadBytes() {
  const auto bytes = TakeCounted<std::int32_t>();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ByteBuffer::ToBytes() const {
  Require();
  return data_;
}

void ByteBuffer::Close() {
  data_.clear();
  data_.shrink_to_fit();
  read_ = 0;
  closed_ = true;
}

std::string ByteBuffer::ToString() const {
  if (closed_) return "ByteBuffer(closed)";
  return "ByteBuffer(" + std::to_string(data_.size()) + " bytes, " + std::to_string(remaining()) +
         " to read)";
}

}  // namespace host
