#pragma once
// The TCP channel as a manager: owns the socket client, queues its events
// under one lock, and every frame sends each queued event on the bus as
// "DispatchMessage", whose command calls the script function "OnSocket" of
// the module "Network" with the event's id and buffer.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/value.h"
#include "host/bus/base.h"
#include "host/bus/command.h"
#include "host/bus/manager_name.h"
#include "host/channel/byte_buffer.h"
#include "host/channel/socket_client.h"
#include "host/channel/socket_event_queue.h"

namespace host {

class NetworkManager : public Manager {
 public:
  // The client, made on first use.
  SocketClient& GetSocketClient();

  // Calls "Start" of the module "Network".
  void OnInit();
  // Calls "Unload" of the module "Network".
  void Unload();
  std::optional<engine::Value::List> CallMethod(std::string_view func,
                                                std::span<const engine::Value> args);

  // Queues an event for the next drain of the current runtime's queue.
  static void AddEvent(int id, std::shared_ptr<ByteBuffer> data);
  // Events waiting for the drain.
  static std::size_t QueuedEvents();

  // Connects to AppConst::SocketAddress() and AppConst::SocketPort().
  void SendConnect();
  // Sends the buffer as one frame and closes it.
  void SendMessage(ByteBuffer& buffer);

  std::string TypeName() const override { return "NetworkManager"; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<SocketClient> socket;
};

// Bound to "DispatchMessage": one socket event to the scripts.
class SocketCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

// Base's accessor sits beside the class it returns (see bus/base.h).
inline host::NetworkManager* Base::NetManager() {
  return CachedManager(m_NetMgr, ManagerName::Network);
}

}  // namespace host
