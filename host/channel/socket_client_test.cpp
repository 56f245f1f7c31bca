#include "host/channel/socket_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/channel/byte_buffer.h"
#include "host/channel/channel_test_support.h"
#include "testing/loopback_server.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Bytes;
using testsupport::Concat;
using testsupport::Frame;

// ---- SocketClient over loopback --------------------------------------

class FakeResolver final : public HostResolver {
 public:
  explicit FakeResolver(std::vector<std::string> answer) : answer_(std::move(answer)) {}
  std::vector<std::string> Resolve(const std::string&) override { return answer_; }

 private:
  std::vector<std::string> answer_;
};

// Collects the client's events and error lines, both arriving from the I/O
// thread, and waits for them with a time-out.
class ChannelTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::seconds kWait{5};

  struct Received {
    int id;
    Bytes rest;  // what the buffer reads from its cursor on
  };

  std::unique_ptr<SocketClient> MakeClient(std::unique_ptr<HostResolver> resolver = nullptr) {
    auto client = std::make_unique<SocketClient>(
        [this](int id, std::shared_ptr<ByteBuffer> data) {
          std::lock_guard lock(mutex_);
          Bytes all = data->ToBytes();
          events_.push_back(
              {id, Bytes(all.end() - static_cast<std::ptrdiff_t>(data->remaining()), all.end())});
          changed_.notify_all();
        },
        [this](std::string_view line) {
          std::lock_guard lock(mutex_);
          errors_.emplace_back(line);
          changed_.notify_all();
        },
        std::move(resolver));
    client->OnRegister();
    return client;
  }

  bool WaitForEvents(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] { return events_.size() >= count; });
  }
  bool WaitForError(std::string_view text) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWait, [&] {
      for (const std::string& line : errors_) {
        if (line.find(text) != std::string::npos) return true;
      }
      return false;
    });
  }
  std::vector<int> Ids() {
    std::lock_guard lock(mutex_);
    std::vector<int> ids;
    for (const Received& event : events_) ids.push_back(event.id);
    return ids;
  }
  Received EventAt(std::size_t index) {
    std::lock_guard lock(mutex_);
    return events_.at(index);
  }
  std::vector<std::string> Errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  void Connect(SocketClient& client, const testkit::LoopbackServer& server) {
    client.ConnectServer("127.0.0.1", server.port());
  }
  // Connects, then waits for the server's accept and the client's event.
  void Connected(SocketClient& client, testkit::LoopbackServer& server) {
    const std::size_t before = Ids().size();
    const int accepted = server.connectionCount();
    Connect(client, server);
    ASSERT_TRUE(server.WaitForConnections(accepted + 1));
    ASSERT_TRUE(WaitForEvents(before + 1));
    ASSERT_EQ(Ids().back(), Protocal::Connect);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Received> events_;
  std::vector<std::string> errors_;
};

Bytes IdBody(int id) { return {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)}; }

TEST_F(ChannelTest, ConnectEventThenFramesWithTheBodyNext) {
  testkit::LoopbackServer server;
  auto client = MakeClient();
  Connect(*client, server);
  // The server speaks first, as soon as it accepts: the connect event still
  // comes before the frame.
  ASSERT_TRUE(server.WaitForConnections(1));
  ASSERT_TRUE(server.Send(0, Frame(1001, "ABC")));
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_THAT(Ids(), ElementsAre(Protocal::Connect, 1001));
  EXPECT_THAT(EventAt(0).rest, IsEmpty());
  EXPECT_TRUE(client->IsConnected());
  EXPECT_EQ(EventAt(1).rest, (Bytes{'A', 'B', 'C'}));
}

TEST_F(ChannelTest, EndsOfTheConnection) {
  struct Row {
    const char* name;
    std::function<void(testkit::LoopbackServer&)> end;
    std::vector<int> frames;  // handed on before the end
    int id;
    const char* log;
  };
  const Row rows[] = {
      {"orderly close",
       [](testkit::LoopbackServer& server) { server.Close(0); },
       {},
       Protocal::Disconnect,
       "Connection was closed by the server:>bytesRead < 1 Distype:>Disconnect"},
      {"reset",
       [](testkit::LoopbackServer& server) { server.Reset(0); },
       {},
       Protocal::Exception,
       " Distype:>Exception"},
      {"a payload too short for its id, then more",
       [](testkit::LoopbackServer& server) {
         server.Send(0, Concat({Frame(1001, "ABC"), {0x00, 0x00}, Frame(1002, "ABC")}));
       },
       {1001},
       Protocal::Exception,
       " Distype:>Exception"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events_.clear();
    testkit::LoopbackServer server;
    auto client = MakeClient();
    Connected(*client, server);
    row.end(server);
    std::vector<int> expected = {Protocal::Connect};
    expected.insert(expected.end(), row.frames.begin(), row.frames.end());
    expected.push_back(row.id);
    ASSERT_TRUE(WaitForEvents(expected.size()));
    EXPECT_EQ(Ids(), expected);
    EXPECT_EQ(EventAt(expected.size() - 1).rest, IdBody(row.id));
    EXPECT_TRUE(WaitForError(row.log));
    EXPECT_FALSE(client->IsConnected());
  }
}

TEST_F(ChannelTest, FailuresBeforeAConnection) {
  {
    auto client = MakeClient();
    client->ConnectServer("127.0.0.1", testkit::LoopbackServer::ClosedPort());
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(EventAt(0).id, Protocal::ConnectFailer);
    EXPECT_EQ(EventAt(0).rest, IdBody(Protocal::ConnectFailer));
    EXPECT_TRUE(WaitForError("ConnectServer failed"));
  }
  {
    auto client = MakeClient(std::make_unique<FakeResolver>(std::vector<std::string>{}));
    client->ConnectServer("nowhere.invalid", 80);
    EXPECT_TRUE(WaitForError("host invalid"));
    client->OnRemove();
    EXPECT_THAT(Ids(), ElementsAre(Protocal::ConnectFailer));  // nothing new
  }
}

TEST_F(ChannelTest, SendsFramesOnlyWhenConnected) {
  testkit::LoopbackServer server;
  auto client = MakeClient();
  ByteBuffer early;
  early.WriteShort(1);
  client->SendMessage(early);  // idle
  EXPECT_TRUE(early.IsClosed());
  Connect(*client, server);
  client->WriteMessage(Bytes{9, 9});  // still connecting, or just connected
  ASSERT_TRUE(WaitForEvents(1));
  const std::vector<std::string> errors = Errors();
  const auto refusals = std::count(errors.begin(), errors.end(), "client.connected----->>false");
  EXPECT_GE(refusals, 1);

  ByteBuffer request;
  request.WriteShort(1001);
  request.WriteString("abc");
  client->SendMessage(request);
  const Bytes expected = {0x07, 0x00, 0xE9, 0x03, 0x03, 0x00, 0x61, 0x62, 0x63};
  ASSERT_TRUE(server.WaitForConnections(1));
  if (refusals == 2) {
    ASSERT_TRUE(server.WaitForBytes(0, expected.size()));
    EXPECT_EQ(server.Received(0), expected);
  } else {
    // The second write raced the connect and went out first.
    ASSERT_TRUE(server.WaitForBytes(0, expected.size() + 4));
    EXPECT_EQ(server.Received(0), Concat({{0x02, 0x00, 9, 9}, expected}));
  }

  EXPECT_THROW(client->WriteMessage(Bytes(65536)), std::length_error);
  EXPECT_TRUE(WaitForError("65536 bytes"));
}

TEST_F(ChannelTest, AnIdleLinkStaysOpen) {
  testkit::LoopbackServer server;
  auto client = MakeClient();
  Connected(*client, server);
  // Longer than any send or receive time-out a socket might carry.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_THAT(Ids(), ElementsAre(Protocal::Connect));
  EXPECT_TRUE(client->IsConnected());
  ASSERT_TRUE(server.Send(0, Frame(5, "")));
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_EQ(EventAt(1).id, 5);
}

TEST_F(ChannelTest, ReconnectEndsTheOldConnectionAndItsPartialFrame) {
  testkit::LoopbackServer first;
  testkit::LoopbackServer second;
  auto client = MakeClient();
  Connected(*client, first);
  ASSERT_TRUE(first.Send(0, Bytes{0x05, 0x00, 0xE9}));  // an incomplete frame
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Connected(*client, second);
  EXPECT_TRUE(first.WaitForEof(0));
  // The rest of the old frame, sent on the new link, is no frame there.
  ASSERT_TRUE(second.Send(0, Bytes{0x03, 0x41, 0x42, 0x43}));
  ASSERT_TRUE(second.Send(0, Frame(7, "")));
  client->Close();
  ASSERT_TRUE(second.WaitForEof(0));
  EXPECT_THAT(Ids(), ElementsAre(Protocal::Connect, Protocal::Connect))
      << "no frame or close event of the old link";
}

TEST_F(ChannelTest, WritesAfterAPeerResetLeaveTheProcessAlive) {
  testkit::LoopbackServer server;
  auto client = MakeClient();
  Connected(*client, server);
  server.Reset(0);
  for (int i = 0; i < 200; ++i) client->WriteMessage(Bytes(1000, 1));
  ASSERT_TRUE(WaitForEvents(2));
  // Whichever of the write and the read meets the reset first takes its
  // error; the other then sees the end of the stream.
  EXPECT_THAT(EventAt(1).id, ::testing::AnyOf(Protocal::Exception, Protocal::Disconnect));
}

TEST_F(ChannelTest, ThousandFramesEachWayInOrder) {
  constexpr int kFrames = 1000;
  testkit::LoopbackServer server;
  auto client = MakeClient();
  Connected(*client, server);
  Bytes stream;
  Bytes expectedAtServer;
  for (int i = 0; i < kFrames; ++i) {
    const std::string body = std::to_string(i);
    const Bytes frame = Frame(static_cast<std::uint16_t>(i), body);
    stream.insert(stream.end(), frame.begin(), frame.end());
    expectedAtServer.insert(expectedAtServer.end(), frame.begin(), frame.end());
    client->WriteMessage(Bytes(frame.begin() + 2, frame.end()));
  }
  ASSERT_TRUE(server.Send(0, stream));
  ASSERT_TRUE(WaitForEvents(1 + kFrames));
  for (int i = 0; i < kFrames; ++i) {
    const Received event = EventAt(static_cast<std::size_t>(i + 1));
    ASSERT_EQ(event.id, i);
    const std::string body = std::to_string(i);
    ASSERT_EQ(event.rest, Bytes(body.begin(), body.end()));
  }
  ASSERT_TRUE(server.WaitForBytes(0, expectedAtServer.size()));
  EXPECT_EQ(server.Received(0), expectedAtServer);
}

TEST_F(ChannelTest, RemoveJoinsAndStopsEvents) {
  testkit::LoopbackServer server;
  auto client = MakeClient();
  Connected(*client, server);
  client->OnRemove();
  server.Send(0, Frame(1, "late"));
  EXPECT_TRUE(server.WaitForEof(0));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_THAT(Ids(), ElementsAre(Protocal::Connect));
  // And it can be registered again.
  client->OnRegister();
  Connected(*client, server);
}

}  // namespace
}  // namespace host
