#include "host/channel/network_manager.h"

#include <deque>
#include <mutex>

#include "engine/world.h"
#include "host/bus/manager_name.h"
#include "host/util/app_const.h"
#include "host/util/util.h"

namespace host {
namespace {

// The process's socket events, shared by the I/O thread, the scripts and the
// main thread's drain. The lock covers the queue operations only.
std::mutex& m_lockObject() {
  static std::mutex lock;
  return lock;
}

std::deque<std::shared_ptr<const SocketEvent>>& mEvents() {
  static std::deque<std::shared_ptr<const SocketEvent>> events;
  return events;
}

std::shared_ptr<const SocketEvent> TakeEvent() {
  std::lock_guard lock(m_lockObject());
  if (mEvents().empty()) return nullptr;
  auto event = std::move(mEvents().front());
  mEvents().pop_front();
  return event;
}

}  // namespace

SocketClient& NetworkManager::GetSocketClient() {
  if (!socket) {
    // The world's log is thread-safe and outlives this manager.
    engine::Log* log = &world().log();
    socket = std::make_unique<SocketClient>(&NetworkManager::AddEvent,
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
  auto event = std::make_shared<const SocketEvent>(id, std::move(data));
  std::lock_guard lock(m_lockObject());
  mEvents().push_back(std::move(event));
}

std::size_t NetworkManager::QueuedEvents() {
  std::lock_guard lock(m_lockObject());
  return mEvents().size();
}

void NetworkManager::SendConnect() {
  GetSocketClient().ConnectServer(AppConst::SocketAddress, AppConst::SocketPort);
}

void NetworkManager::SendMessage(ByteBuffer& buffer) { GetSocketClient().SendMessage(buffer); }

// One event per lock; each is sent outside it, so the I/O thread is never
// held up by the scripts, and events queued meanwhile go this frame too. An
// event leaves the queue before it is handled: a failing handler loses only
// its own event.
void NetworkManager::Update() {
  while (auto event = TakeEvent()) {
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
  {
    // Nothing is left for a later manager to deliver.
    std::lock_guard lock(m_lockObject());
    mEvents().clear();
  }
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
