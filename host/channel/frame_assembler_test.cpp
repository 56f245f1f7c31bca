#include "host/channel/frame_assembler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/channel/channel_test_support.h"
#include "host/channel/socket_client.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using testsupport::Bytes;
using testsupport::Concat;
using testsupport::Frame;

// ---- FrameAssembler -----------------------------------------------------

struct Event {
  int id;
  std::string body;
  friend bool operator==(const Event&, const Event&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << e.id << ":" << e.body.size() << " bytes";
  }
};

struct AssemblyRow {
  const char* name;
  std::vector<Bytes> chunks;
  std::vector<Event> events;
  FrameAssembler::Status lastStatus;
  std::size_t buffered;
};

TEST(FrameAssemblerTest, Table) {
  const Bytes abc = {0x05, 0x00, 0xE9, 0x03, 0x41, 0x42, 0x43};
  const Event abcEvent{1001, "ABC"};
  using enum FrameAssembler::Status;
  const std::vector<AssemblyRow> rows = {
      {"whole", {abc}, {abcEvent}, kOk, 0},
      {"split after the id's low byte",
       {{0x05, 0x00, 0xE9}, {0x03, 0x41, 0x42, 0x43}},
       {abcEvent},
       kOk,
       0},
      {"split inside the length",
       {{0x05}, {0x00, 0xE9, 0x03, 0x41, 0x42, 0x43}},
       {abcEvent},
       kOk,
       0},
      {"two frames keep their order",
       {Concat({abc, Frame(7, "xy")})},
       {abcEvent, {7, "xy"}},
       kOk,
       0},
      {"frame and a partial one", {Concat({abc, {0x05, 0x00, 0xE9}})}, {abcEvent}, kOk, 3},
      {"an empty length stays buffered", {{0x00, 0x00}}, {}, kOk, 2},
      {"a frame after an empty length", {{0x00, 0x00}, abc}, {}, kShortPayload, 0},
      {"a one-byte payload after a frame",
       {Concat({abc, {0x01, 0x00, 0xE9}, abc})},
       {abcEvent},
       kShortPayload,
       0},
  };
  for (const AssemblyRow& row : rows) {
    SCOPED_TRACE(row.name);
    FrameAssembler assembler;
    std::vector<Event> events;
    FrameAssembler::Status status = kOk;
    for (const Bytes& chunk : row.chunks) {
      status = assembler.Append(chunk, [&](std::span<const std::uint8_t> payload) {
        ByteBuffer reader(Bytes(payload.begin(), payload.end()));
        const int id = reader.ReadShort();
        const Bytes rest = Bytes(payload.begin() + 2, payload.end());
        events.push_back({id, std::string(rest.begin(), rest.end())});
      });
    }
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(status, row.lastStatus);
    EXPECT_EQ(assembler.buffered(), row.buffered);
  }
}

TEST(FrameAssemblerTest, LargestPayloadAcrossReadSizedChunks) {
  Bytes frame = {0xFF, 0xFF, 0x34, 0x12};
  for (int i = 0; i < 65533; ++i) frame.push_back(static_cast<std::uint8_t>(i * 7));
  FrameAssembler assembler;
  std::vector<std::size_t> bodies;
  for (std::size_t at = 0; at < frame.size(); at += SocketClient::MAX_READ) {
    const std::size_t size = std::min(SocketClient::MAX_READ, frame.size() - at);
    assembler.Append(std::span(frame).subspan(at, size), [&](std::span<const std::uint8_t> p) {
      EXPECT_EQ(p[0] | p[1] << 8, 0x1234);
      EXPECT_TRUE(std::equal(p.begin() + 2, p.end(), frame.begin() + 4));
      bodies.push_back(p.size() - 2);
    });
  }
  EXPECT_THAT(bodies, ElementsAre(65533u));
  EXPECT_EQ(assembler.buffered(), 0u);
}

}  // namespace
}  // namespace host
