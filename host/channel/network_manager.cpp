#include "host/channel/network_manager.h"

#include "engine/world.h"
#include "host/bus/manager_name.h"
#include "host/runtime.h"
#include "host/util/app_const.h"
#include "host/util/util.h"

namespace host {

SocketClient& NetworkManager::GetSocketClient() {
  if (!socket) {
    // The world's log is thread-safe and outlives this manager; so does the
    // runtime's queue, which the I/O thread reaches without asking for the
    // current runtime.
    engine::Log* log = &world().log();
    SocketEventQueue* events = &Runtime::Current().socketEvents();
    socket = std::make_unique<SocketClient>(
        [events](int id, std::shared_ptr<ByteBuffer> data) { events->Add(id, std::move(data)); },
        [log](std::string_view line) { log->Error(line); });
  }
  return *socket;
}

void NetworkManager::Awake() { GetSocketClient().OnRegister(); }

void NetworkManager::OnInit() { CallMethod("Start", {}); }

void NetworkManager::Unload() { CallMethod("Unload", {}); }

std::optional<engine::Value::List> NetworkManager::CallMethod(std::string_view func,
                                                              std::span<const engine::Value> args) {
  return Util::CallMethodWith("Network", func, args);
}

void NetworkManager::AddEvent(int id, std::shared_ptr<ByteBuffer> data) {
  Runtime::Current().socketEvents().Add(id, std::move(data));
}

std::size_t NetworkManager::QueuedEvents() { return Runtime::Current().socketEvents().Size(); }

void NetworkManager::SendConnect() {
  GetSocketClient().ConnectServer(AppConst::SocketAddress(), AppConst::SocketPort());
}

void NetworkManager::SendMessage(ByteBuffer& buffer) { GetSocketClient().SendMessage(buffer); }

// One event per lock; each is sent outside it, so the I/O thread is never
// held up by the scripts, and events queued meanwhile go this frame too. An
// event leaves the queue before it is handled: a failing handler loses only
// its own event.
void NetworkManager::Update() {
  SocketEventQueue& events = Runtime::Current().socketEvents();
  while (auto event = events.Take()) {
    try {
      facade().SendMessageCommand(NotiConst::DISPATCH_MESSAGE,
                                  engine::Value(engine::Value::BoxedRef(std::move(event))));
    } catch (const std::exception& error) {
      Util::LogError(std::string("DispatchMessage: ") + error.what());
    }
  }
}

void NetworkManager::OnDestroy() {
  if (socket) socket->OnRemove();
  // Nothing is left for a later manager to deliver.
  if (Runtime* runtime = Runtime::Find()) runtime->socketEvents().Clear();
  Util::Log("~NetworkManager was destroy");
}

void SocketCommand::Execute(IMessage& message) {
  const auto* body = message.Body().Get<engine::Value::BoxedRef>();
  if (body == nullptr) return;
  const auto event = std::dynamic_pointer_cast<const SocketEvent>(*body);
  if (!event) return;
  Util::CallMethod("Network", "OnSocket", event->id(), engine::Value::BoxedRef(event->data()));
}

}  // namespace host
