#include "host/channel/socket_client.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "host/channel/frame_assembler.h"

namespace host {
namespace {

using asio::ip::tcp;

class SystemResolver final : public HostResolver {
 public:
  std::vector<std::string> Resolve(const std::string& host) override {
    asio::error_code error;
    const asio::ip::address numeric = asio::ip::make_address(host, error);
    if (!error) return {numeric.to_string()};
    asio::io_context context;
    tcp::resolver resolver(context);
    const auto results = resolver.resolve(host, "", error);
    std::vector<std::string> addresses;
    if (error) return addresses;
    for (const auto& entry : results) addresses.push_back(entry.endpoint().address().to_string());
    return addresses;
  }
};

std::shared_ptr<ByteBuffer> IdBuffer(int id) {
  auto buffer = std::make_shared<ByteBuffer>();
  buffer->WriteShort(static_cast<std::uint16_t>(id));
  return buffer;
}

std::vector<tcp::endpoint> Endpoints(const std::vector<std::string>& addresses, int port) {
  std::vector<tcp::endpoint> endpoints;
  for (const std::string& text : addresses) {
    asio::error_code error;
    const asio::ip::address address = asio::ip::make_address(text, error);
    if (!error) endpoints.emplace_back(address, static_cast<std::uint16_t>(port));
  }
  return endpoints;
}

}  // namespace

std::unique_ptr<HostResolver> MakeSystemResolver() { return std::make_unique<SystemResolver>(); }

// One connection attempt: its socket, its own assembler and its write queue.
// Touched only on the I/O thread once made.
struct Connection {
  Connection(asio::io_context& io, std::uint64_t attempt) : socket(io), generation(attempt) {}
  tcp::socket socket;
  const std::uint64_t generation;
  FrameAssembler assembler;
  std::array<std::uint8_t, SocketClient::MAX_READ> readBuffer{};
  std::deque<std::vector<std::uint8_t>> writes;
};

class SocketClient::Impl {
 public:
  Impl(EventSink sink, ErrorLog log, std::unique_ptr<HostResolver> resolver)
      : sink_(std::move(sink)), log_(std::move(log)), resolver_(std::move(resolver)) {}

  void Start();
  void Stop();
  void Close();
  void Connect(std::string host, int port);
  void Write(std::vector<std::uint8_t> frame);
  bool IsConnected() const {
    std::lock_guard lock(mutex_);
    return phase_ == Phase::kConnected;
  }
  void LogError(std::string_view text) const {
    if (log_) log_(text);
  }

 private:
  enum class Phase { kIdle, kConnecting, kConnected };
  using ConnectionPtr = std::shared_ptr<Connection>;

  // Ends the current attempt (under the lock): later events of it are
  // dropped. Returns its connection for closing on the I/O thread.
  ConnectionPtr EndCurrentLocked();
  bool IsCurrentLocked(const Connection& connection) const {
    return connection.generation == generation_;
  }

  // I/O thread only.
  void Run();
  void BeginConnect(std::uint64_t attempt, const std::string& host, int port);
  void OnConnected(const ConnectionPtr& connection, const asio::error_code& error);
  void BeginRead(const ConnectionPtr& connection);
  void OnRead(const ConnectionPtr& connection, const asio::error_code& error, std::size_t count);
  void HandOn(const Connection& connection, std::span<const std::uint8_t> payload);
  void BeginWrite(const ConnectionPtr& connection);
  void OnWritten(const ConnectionPtr& connection, const asio::error_code& error);
  void Disconnect(Connection& connection, DisType kind, const std::string& text);
  // Runs an I/O step; whatever it throws ends the connection as an error.
  template <class Step>
  void Guarded(const ConnectionPtr& connection, Step&& step);

  const EventSink sink_;
  const ErrorLog log_;
  const std::unique_ptr<HostResolver> resolver_;

  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::thread thread_;

  // Guards the attempt counter, the phase and the current connection, and
  // is held while an event is handed to the sink, so that nothing of an
  // ended attempt follows its end.
  mutable std::mutex mutex_;
  std::uint64_t generation_ = 0;
  Phase phase_ = Phase::kIdle;
  ConnectionPtr current_;
};

void SocketClient::Impl::Start() {
  if (thread_.joinable()) return;
  io_.restart();
  work_.emplace(asio::make_work_guard(io_));
  thread_ = std::thread([this] { Run(); });
}

void SocketClient::Impl::Run() {
  for (;;) {
    try {
      io_.run();
      return;
    } catch (const std::exception& error) {
      LogError(std::string("SocketClient I/O thread: ") + error.what());
    } catch (...) {
      LogError("SocketClient I/O thread: unknown exception");
    }
  }
}

void SocketClient::Impl::Stop() {
  Close();
  work_.reset();
  if (thread_.joinable()) thread_.join();
}

SocketClient::Impl::ConnectionPtr SocketClient::Impl::EndCurrentLocked() {
  ++generation_;
  phase_ = Phase::kIdle;
  return std::exchange(current_, nullptr);
}

void SocketClient::Impl::Close() {
  ConnectionPtr old;
  {
    std::lock_guard lock(mutex_);
    old = EndCurrentLocked();
  }
  if (old) {
    asio::post(io_, [old] {
      asio::error_code ignored;
      old->socket.close(ignored);
    });
  }
}

void SocketClient::Impl::Connect(std::string host, int port) {
  ConnectionPtr old;
  std::uint64_t attempt = 0;
  const bool portOk = port >= 0 && port <= 65535;
  {
    std::lock_guard lock(mutex_);
    old = EndCurrentLocked();
    attempt = generation_;
    if (portOk) phase_ = Phase::kConnecting;
  }
  asio::post(io_, [this, old, attempt, host = std::move(host), port, portOk] {
    if (old) {
      asio::error_code ignored;
      old->socket.close(ignored);
    }
    if (portOk) BeginConnect(attempt, host, port);
  });
  if (!portOk) LogError("ConnectServer: port " + std::to_string(port) + " is out of range");
}

void SocketClient::Impl::BeginConnect(std::uint64_t attempt, const std::string& host, int port) {
  std::vector<tcp::endpoint> endpoints;
  try {
    endpoints = Endpoints(resolver_->Resolve(host), port);
  } catch (const std::exception& error) {
    LogError(std::string("ConnectServer: ") + error.what());
  }
  auto connection = std::make_shared<Connection>(io_, attempt);
  {
    std::lock_guard lock(mutex_);
    if (!IsCurrentLocked(*connection)) return;
    if (endpoints.empty()) {
      phase_ = Phase::kIdle;
    } else {
      current_ = connection;
    }
  }
  if (endpoints.empty()) {
    LogError("host invalid");
    return;
  }
  asio::async_connect(connection->socket, endpoints,
                      [this, connection](const asio::error_code& error, const tcp::endpoint&) {
                        Guarded(connection, [&] { OnConnected(connection, error); });
                      });
}

void SocketClient::Impl::OnConnected(const ConnectionPtr& connection,
                                     const asio::error_code& error) {
  std::unique_lock lock(mutex_);
  if (!IsCurrentLocked(*connection)) return;  // closed or superseded meanwhile
  if (error) {
    EndCurrentLocked();
    sink_(Protocal::ConnectFailer, IdBuffer(Protocal::ConnectFailer));
    lock.unlock();
    LogError("ConnectServer failed: " + error.message());
    return;
  }
  asio::error_code ignored;
  connection->socket.set_option(tcp::no_delay(true), ignored);
  phase_ = Phase::kConnected;
  sink_(Protocal::Connect, std::make_shared<ByteBuffer>());
  lock.unlock();
  BeginRead(connection);
}

void SocketClient::Impl::BeginRead(const ConnectionPtr& connection) {
  connection->socket.async_read_some(
      asio::buffer(connection->readBuffer),
      [this, connection](const asio::error_code& error, std::size_t count) {
        Guarded(connection, [&] { OnRead(connection, error, count); });
      });
}

void SocketClient::Impl::OnRead(const ConnectionPtr& connection, const asio::error_code& error,
                                std::size_t count) {
  if (error == asio::error::eof || (!error && count < 1)) {
    Disconnect(*connection, DisType::Disconnect, "bytesRead < 1");
    return;
  }
  if (error) {
    Disconnect(*connection, DisType::Exception, error.message());
    return;
  }
  const auto status = connection->assembler.Append(
      std::span(connection->readBuffer.data(), count),
      [&](std::span<const std::uint8_t> payload) { HandOn(*connection, payload); });
  if (status == FrameAssembler::Status::kShortPayload) {
    Disconnect(*connection, DisType::Exception, "a payload shorter than its 2-byte message id");
    return;
  }
  BeginRead(connection);
}

void SocketClient::Impl::HandOn(const Connection& connection,
                                std::span<const std::uint8_t> payload) {
  auto buffer = std::make_shared<ByteBuffer>(std::vector(payload.begin(), payload.end()));
  const int id = buffer->ReadShort();
  std::lock_guard lock(mutex_);
  if (IsCurrentLocked(connection)) sink_(id, std::move(buffer));
}

void SocketClient::Impl::Disconnect(Connection& connection, DisType kind, const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    if (!IsCurrentLocked(connection)) return;
    EndCurrentLocked();
    const int id = kind == DisType::Exception ? Protocal::Exception : Protocal::Disconnect;
    sink_(id, IdBuffer(id));
  }
  asio::error_code ignored;
  connection.socket.close(ignored);
  LogError("Connection was closed by the server:>" + text + " Distype:>" +
           (kind == DisType::Exception ? "Exception" : "Disconnect"));
}

void SocketClient::Impl::Write(std::vector<std::uint8_t> frame) {
  ConnectionPtr connection;
  {
    std::lock_guard lock(mutex_);
    if (phase_ == Phase::kConnected) connection = current_;
  }
  if (!connection) {
    LogError("client.connected----->>false");
    return;
  }
  asio::post(io_, [this, connection, frame = std::move(frame)]() mutable {
    Guarded(connection, [&] {
      {
        std::lock_guard lock(mutex_);
        if (!IsCurrentLocked(*connection)) return;
      }
      connection->writes.push_back(std::move(frame));
      if (connection->writes.size() == 1) BeginWrite(connection);
    });
  });
}

void SocketClient::Impl::BeginWrite(const ConnectionPtr& connection) {
  // async_write finishes partial sends itself; one write at a time per socket.
  asio::async_write(connection->socket, asio::buffer(connection->writes.front()),
                    [this, connection](const asio::error_code& error, std::size_t) {
                      Guarded(connection, [&] { OnWritten(connection, error); });
                    });
}

void SocketClient::Impl::OnWritten(const ConnectionPtr& connection, const asio::error_code& error) {
  connection->writes.pop_front();
  if (error == asio::error::operation_aborted) {
    connection->writes.clear();  // closed on purpose
    return;
  }
  if (error) LogError("OnWrite--->>>" + error.message());
  if (!connection->writes.empty()) BeginWrite(connection);
}

template <class Step>
void SocketClient::Impl::Guarded(const ConnectionPtr& connection, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    Disconnect(*connection, DisType::Exception, error.what());
  } catch (...) {
    Disconnect(*connection, DisType::Exception, "unknown exception");
  }
}

// ---------------------------------------------------------------------------

SocketClient::SocketClient(EventSink sink, ErrorLog log, std::unique_ptr<HostResolver> resolver)
    : impl_(std::make_unique<Impl>(std::move(sink), std::move(log),
                                   resolver ? std::move(resolver) : MakeSystemResolver())) {}

SocketClient::~SocketClient() { OnRemove(); }

void SocketClient::OnRegister() { impl_->Start(); }

void SocketClient::OnRemove() { impl_->Stop(); }

void SocketClient::Close() { impl_->Close(); }

void SocketClient::ConnectServer(const std::string& host, int port) {
  impl_->Start();
  impl_->Connect(host, port);
}

void SocketClient::WriteMessage(std::span<const std::uint8_t> message) {
  if (message.size() > kMaxMessageBytes) {
    const std::string text = "WriteMessage: " + std::to_string(message.size()) +
                             " bytes, a frame holds at most " + std::to_string(kMaxMessageBytes);
    impl_->LogError(text);
    throw std::length_error(text);
  }
  impl_->Write(EncodeFrame(message));
}

void SocketClient::SendMessage(ByteBuffer& buffer) {
  const std::vector<std::uint8_t> bytes = buffer.ToBytes();
  buffer.Close();
  WriteMessage(bytes);
}

bool SocketClient::IsConnected() const { return impl_->IsConnected(); }

}  // namespace host
