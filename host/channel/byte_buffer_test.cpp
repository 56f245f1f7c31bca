#include "host/channel/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/allocation_watch.h"

namespace host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- ByteBuffer ------------------------------------------------------------

struct EncodingRow {
  const char* name;
  std::function<void(ByteBuffer&)> write;
  Bytes bytes;
  std::function<void(ByteBuffer&)> readBack;  // EXPECTs the value written
};

TEST(ByteBufferTest, EncodingsAndReadBack) {
  const std::vector<EncodingRow> rows = {
      {"short",
       [](ByteBuffer& b) { b.WriteShort(1001); },
       {0xE9, 0x03},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadShort(), 1001); }},
      {"short above 32767 reads unsigned",
       [](ByteBuffer& b) { b.WriteShort(0xFFFE); },
       {0xFE, 0xFF},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadShort(), 65534); }},
      {"int",
       [](ByteBuffer& b) { b.WriteInt(1); },
       {1, 0, 0, 0},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadInt(), 1); }},
      {"negative long",
       [](ByteBuffer& b) { b.WriteLong(-2); },
       {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadLong(), -2); }},
      {"float is big-endian",
       [](ByteBuffer& b) { b.WriteFloat(1.0f); },
       {0x3F, 0x80, 0, 0},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadFloat(), 1.0f); }},
      {"double is big-endian",
       [](ByteBuffer& b) { b.WriteDouble(-2.5); },
       {0xC0, 0x04, 0, 0, 0, 0, 0, 0},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadDouble(), -2.5); }},
      {"string counts UTF-8 bytes",
       [](ByteBuffer& b) { b.WriteString("\xC3\xA9"); },
       {0x02, 0x00, 0xC3, 0xA9},
       [](ByteBuffer& b) { EXPECT_EQ(b.ReadString(), "\xC3\xA9"); }},
      {"bytes have a 32-bit count",
       [](ByteBuffer& b) {
         b.WriteBytes(Bytes{1, 2});
       },
       {0x02, 0, 0, 0, 0x01, 0x02},
       [](ByteBuffer& b) {
         EXPECT_EQ(b.ReadBytes(), (Bytes{1, 2}));
       }},
      {"a request payload",
       [](ByteBuffer& b) {
         b.WriteShort(1001);
         b.WriteString("abc");
       },
       {0xE9, 0x03, 0x03, 0x00, 0x61, 0x62, 0x63},
       [](ByteBuffer& b) {
         EXPECT_EQ(b.ReadShort(), 1001);
         EXPECT_EQ(b.ReadString(), "abc");
       }},
  };
  for (const EncodingRow& row : rows) {
    SCOPED_TRACE(row.name);
    ByteBuffer written;
    row.write(written);
    EXPECT_EQ(written.ToBytes(), row.bytes);
    ByteBuffer received(row.bytes);
    row.readBack(received);
    EXPECT_EQ(received.remaining(), 0u);
    // A written buffer reads back from its start as well.
    row.readBack(written);
  }
}

TEST(ByteBufferTest, BadSizesRaiseAndChangeNothing) {
  ByteBuffer writer;
  EXPECT_THROW(writer.WriteString(std::string(65536, 'x')), std::length_error);
  EXPECT_EQ(writer.size(), 0u);
  writer.WriteString(std::string(65535, 'x'));
  EXPECT_EQ(writer.size(), 65537u);

  struct Row {
    const char* name;
    Bytes bytes;
    std::function<void(ByteBuffer&)> read;
  };
  const std::vector<Row> rows = {
      {"count near 2^31 with 3 bytes",
       {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},
       [](ByteBuffer& b) { b.ReadBytes(); }},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1}, [](ByteBuffer& b) { b.ReadBuffer(); }},
      {"string past the end", {0x05, 0x00, 'a'}, [](ByteBuffer& b) { b.ReadString(); }},
      {"short from one byte", {0x01}, [](ByteBuffer& b) { b.ReadShort(); }},
      {"empty", {}, [](ByteBuffer& b) { b.ReadByte(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ByteBuffer reader(row.bytes);
    std::size_t largest = 0;
    {
      const testkit::AllocationWatch watch;
      EXPECT_THROW(row.read(reader), std::out_of_range);
      largest = watch.largest();
    }
    // Refused from the count alone, before room for it is made.
    EXPECT_LT(largest, std::size_t{1} << 16);
    EXPECT_EQ(reader.remaining(), row.bytes.size());  // the cursor did not move
  }
}

TEST(ByteBufferTest, ClosedBufferRefusesUse) {
  ByteBuffer buffer;
  buffer.WriteInt(7);
  buffer.Close();
  EXPECT_THROW(buffer.WriteInt(1), std::logic_error);
  EXPECT_THROW(buffer.ReadInt(), std::logic_error);
  EXPECT_THROW(buffer.ToBytes(), std::logic_error);
}

}  // namespace
}  // namespace host
