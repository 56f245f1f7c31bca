#pragma once
// The scripts' binary writer and reader of channel payloads. Integers are
// little-endian; floats and doubles big-endian. One byte vector with a read
// cursor: writes append, reads consume from the cursor, so a buffer made for
// writing can be read back and a received one can be extended.
//
// Bad reads (past the end, a negative count) and oversized texts throw
// std::out_of_range / std::length_error before anything is allocated or
// written. Using a closed buffer throws std::logic_error.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace host {

class ByteBuffer final : public engine::Boxed {
 public:
  // Largest text WriteString can carry (its count is 16 bits).
  static constexpr std::size_t kMaxStringBytes = std::numeric_limits<std::uint16_t>::max();

  ByteBuffer() = default;                                                          // for writing
  explicit ByteBuffer(std::vector<std::uint8_t> data) : data_(std::move(data)) {}  // for reading

  void WriteByte(std::uint8_t value);
  void WriteShort(std::uint16_t value);
  void WriteInt(std::int32_t value);
  void WriteLong(std::int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // A 16-bit byte count, then the bytes.
  void WriteString(std::string_view text);
  // A signed 32-bit byte count, then the bytes (WriteBuffer is the same).
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteBuffer(std::span<const std::uint8_t> bytes) { WriteBytes(bytes); }

  std::uint8_t ReadByte();
  std::uint16_t ReadShort();
  std::int32_t ReadInt();
  std::int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString();
  std::vector<std::uint8_t> ReadBytes();
  std::vector<std::uint8_t> ReadBuffer() { return ReadBytes(); }

  // Everything written (or received), from the start, as a copy.
  std::vector<std::uint8_t> ToBytes() const;
  void Flush() { Require(); }  // nothing is held back
  // Drops the content; every later use throws.
  void Close();
  bool IsClosed() const { return closed_; }

  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - read_; }
  std::string ToString() const override;

 private:
  void Require() const;
  void Append(std::span<const std::uint8_t> bytes);
  // The next `count` bytes, moving the cursor past them.
  std::span<const std::uint8_t> Take(std::int64_t count);
  template <class Count>
  std::span<const std::uint8_t> TakeCounted();
  template <class T>
  void WriteLittle(T value);
  template <class T>
  T ReadLittle();
  std::int32_t CheckedCount(std::size_t count) const;

  std::vector<std::uint8_t> data_;
  std::size_t read_ = 0;
  bool closed_ = false;
};

}  // namespace host
