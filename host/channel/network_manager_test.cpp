#include "host/channel/network_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/startup/app_facade.h"
#include "host/util/app_const.h"
#include "scripting/bindings/bindings.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/loopback_server.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// Records every OnSocket call as "id:<what the buffer reads next>".
constexpr const char* kNetworkModule = R"(
Network = { seen = {} }
function Network.Start() Network.started = true end
function Network.Unload() Network.unloaded = true end
function Network.OnSocket(id, buffer)
  local rest = ""
  if id == 1001 then rest = buffer:ReadString()
  elseif id >= 102 and id <= 104 then rest = tostring(buffer:ReadShort()) end
  Network.seen[#Network.seen + 1] = id .. ":" .. rest
end
function Seen() return table.concat(Network.seen, ",") end
)";

Bytes RequestFrame(std::uint16_t id, const std::string& text) {
  ByteBuffer payload;
  payload.WriteShort(id);
  payload.WriteString(text);
  const Bytes body = payload.ToBytes();
  ByteBuffer frame;
  frame.WriteShort(static_cast<std::uint16_t>(body.size()));
  frame.WriteBytes(body);
  Bytes bytes = frame.ToBytes();
  bytes.erase(bytes.begin() + 2, bytes.begin() + 6);  // WriteBytes' own count
  return bytes;
}

// A Lua manager running the module above and a network manager, both on
// "GameManager", with "DispatchMessage" bound as start-up binds it.
class NetworkFixture : public ::testing::Test {
 protected:
  NetworkFixture() {
    world.CreateObject("GameManager");
    lua = Facade::AddManager<LuaManager>(ManagerName::Lua);
    lua->lua->DoString(kNetworkModule);
    AppFacade::Instance().RegisterCommand<SocketCommand>(NotiConst::DISPATCH_MESSAGE);
    network = Facade::AddManager<NetworkManager>(ManagerName::Network);
  }
  ~NetworkFixture() override { world.DestroyAll(); }

  std::string Seen() { return lua->CallFunction("Seen", {})->at(0).ToString(); }
  void Script(const std::string& code) { lua->lua->DoString(code); }
  // Runs frames, a millisecond apart in real time (the I/O thread works
  // meanwhile), until `done` holds; at most about five seconds.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      if (done()) return true;
      frames.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool FramesUntilSeen(std::size_t count) {
    return FramesUntil([&] {
      const std::string seen = Seen();
      return !seen.empty() &&
             static_cast<std::size_t>(std::count(seen.begin(), seen.end(), ',')) + 1 >= count;
    });
  }
  void ConnectTo(const testkit::LoopbackServer& server) {
    AppConst::SocketAddress() = "127.0.0.1";
    AppConst::SocketPort() = server.port();
    network->SendConnect();
  }

  testkit::HostRuntime host_{{.binders = {scripting::BindHost}}};
  engine::World& world = host_.world;
  testkit::LogCapture capture{world.log()};
  testkit::FrameDriver frames{world};
  LuaManager* lua = nullptr;
  NetworkManager* network = nullptr;
};

TEST_F(NetworkFixture, FramesReachOnSocketInOrderOnTheMainThread) {
  testkit::LoopbackServer server;
  ConnectTo(server);
  ASSERT_TRUE(FramesUntilSeen(1));
  EXPECT_EQ(Seen(), "101:");
  ASSERT_TRUE(server.WaitForConnections(1));
  const Bytes frame = RequestFrame(1001, "abc");
  EXPECT_THAT(frame, ElementsAre(0x07, 0x00, 0xE9, 0x03, 0x03, 0x00, 'a', 'b', 'c'));
  ASSERT_TRUE(server.Send(0, frame));
  ASSERT_TRUE(FramesUntilSeen(2));
  server.Close(0);
  ASSERT_TRUE(FramesUntilSeen(3));
  EXPECT_EQ(Seen(), "101:,1001:abc,103:103");
  // The I/O thread logs the close just after queueing its event.
  constexpr const char* kClosed =
      "Connection was closed by the server:>bytesRead < 1 Distype:>Disconnect";
  EXPECT_TRUE(FramesUntil([&] { return capture.Contains(kClosed); })) << kClosed;
}

TEST_F(NetworkFixture, ScriptsSendAndQueueTheirOwnEvents) {
  testkit::LoopbackServer server;
  ConnectTo(server);
  ASSERT_TRUE(FramesUntilSeen(1));
  // The client's connect event can come before the server's accept.
  ASSERT_TRUE(server.WaitForConnections(1));
  Script(R"(
    local request = Tessel.ByteBuffer.New()
    request:WriteShort(1001)
    request:WriteString("abc")
    Tessel.LuaHelper.GetNetManager():SendMessage(request)
    local event = Tessel.ByteBuffer.New()
    event:WriteShort(1001)
    event:WriteString("local")
    event:ReadShort()
    Tessel.NetworkManager.AddEvent(1001, event)
  )");
  ASSERT_TRUE(server.WaitForBytes(0, 9));
  EXPECT_THAT(server.Received(0), ElementsAre(0x07, 0x00, 0xE9, 0x03, 0x03, 0x00, 'a', 'b', 'c'));
  ASSERT_TRUE(FramesUntilSeen(2));
  EXPECT_EQ(Seen(), "101:,1001:local");
}

// The I/O thread and scripts both feed the queue while frames drain it:
// every event arrives once, the socket's in stream order.
TEST_F(NetworkFixture, ThousandFramesEachWayWithScriptEventsBetween) {
  constexpr int kFrames = 1000;
  testkit::LoopbackServer server;
  ConnectTo(server);
  ASSERT_TRUE(FramesUntilSeen(1));
  ASSERT_TRUE(server.WaitForConnections(1));
  Script(R"(
    order = {}
    function Network.OnSocket(id, buffer)
      if id == 1001 then order[#order + 1] = tonumber(buffer:ReadString()) end
      if id == 7 then scripted = (scripted or 0) + 1 end
    end
    function Check()
      for i = 1, #order do if order[i] ~= i - 1 then return "out of order at " .. i end end
      return #order .. " " .. (scripted or 0)
    end
  )");
  Bytes stream;
  for (int i = 0; i < kFrames; ++i) {
    const Bytes frame = RequestFrame(1001, std::to_string(i));
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  std::thread sender([&] { server.Send(0, stream); });
  for (int i = 0; i < kFrames; ++i) {
    Script("local b = Tessel.ByteBuffer.New() b:WriteShort(" + std::to_string(i) +
           ") Tessel.LuaHelper.GetNetManager():SendMessage(b)"
           " Tessel.NetworkManager.AddEvent(7, Tessel.ByteBuffer.New())");
    frames.Step();
  }
  sender.join();
  const std::string done = std::to_string(kFrames) + " " + std::to_string(kFrames);
  EXPECT_TRUE(FramesUntil([&] { return lua->CallFunction("Check", {})->at(0).ToString() == done; }))
      << lua->CallFunction("Check", {})->at(0).ToString();
  ASSERT_TRUE(server.WaitForBytes(0, 4 * kFrames));
  const Bytes received = server.Received(0);
  for (int i = 0; i < kFrames; ++i) {
    const std::size_t at = 4 * static_cast<std::size_t>(i);
    ASSERT_EQ(received[at + 2] | received[at + 3] << 8, i) << "frame " << i;
  }
}

// Sizes a frame cannot carry, and counts past the end, are script errors
// that leave the buffer as it was and send nothing.
TEST_F(NetworkFixture, BadSizesAreScriptErrorsAndSendNothing) {
  testkit::LoopbackServer server;
  ConnectTo(server);
  ASSERT_TRUE(FramesUntilSeen(1));
  Script(R"(
    local function fails(f) return not pcall(f) end
    local network = Tessel.LuaHelper.GetNetManager()
    local reader = Tessel.ByteBuffer.New("\255\255\255\127abc")
    local buffer = Tessel.ByteBuffer.New()
    local big = Tessel.ByteBuffer.New()
    big:WriteBytes(string.rep("x", 65532))  -- with its count, one byte over a frame
    local results = {
      fails(function() reader:ReadBytes() end),
      reader:ReadInt() == 2147483647,  -- the cursor did not move
      fails(function() buffer:WriteString(string.rep("x", 65536)) end),
      fails(function() network:SendMessage(big) end),
    }
    buffer:WriteShort(1)  -- all the buffer holds
    network:SendMessage(buffer)
    local texts = {}
    for i = 1, 4 do texts[i] = tostring(results[i]) end
    function BadSizes() return table.concat(texts, ",") end
  )");
  EXPECT_EQ(lua->CallFunction("BadSizes", {})->at(0).ToString(), "true,true,true,true");
  ASSERT_TRUE(server.WaitForBytes(0, 4));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_THAT(server.Received(0), ElementsAre(0x02, 0x00, 0x01, 0x00));
  EXPECT_TRUE(capture.Contains("65536 bytes"));
}

TEST_F(NetworkFixture, AThrowingHandlerLosesOnlyItsEvent) {
  Script(R"(
    calls = 0
    function Network.OnSocket(id) calls = calls + 1 if id == 1 then error("bad event") end end
  )");
  NetworkManager::AddEvent(1, std::make_shared<ByteBuffer>());
  NetworkManager::AddEvent(2, std::make_shared<ByteBuffer>());
  frames.Step(3);
  lua->lua->DoString("function Calls() return calls end");
  EXPECT_EQ(lua->CallFunction("Calls", {})->at(0), engine::Value(2.0));
  EXPECT_TRUE(capture.Contains("bad event"));
  EXPECT_EQ(NetworkManager::QueuedEvents(), 0u);
}

TEST_F(NetworkFixture, DestructionStopsTheClientAndLogs) {
  testkit::LoopbackServer server;
  ConnectTo(server);
  ASSERT_TRUE(FramesUntilSeen(1));
  ASSERT_TRUE(server.WaitForConnections(1));
  world.DestroyImmediate(*network);
  EXPECT_TRUE(server.WaitForEof(0));  // the I/O thread closed the link and was joined
  EXPECT_TRUE(capture.Contains("~NetworkManager was destroy"));
  EXPECT_FALSE(capture.Contains("~NetworkManager was destroy!"));
  EXPECT_EQ(NetworkManager::QueuedEvents(), 0u);
}

TEST_F(NetworkFixture, SocketCommandIgnoresAMessageWithoutAnEvent) {
  AppFacade::Instance().SendMessageCommand(NotiConst::DISPATCH_MESSAGE);
  AppFacade::Instance().SendMessageCommand(NotiConst::DISPATCH_MESSAGE, "not an event");
  EXPECT_EQ(Seen(), "");
}

}  // namespace
}  // namespace host
