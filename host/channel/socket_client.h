#pragma once
// The TCP channel's client. All network work, name resolution included, runs
// on the client's own I/O thread, so callers never block on the network.
// Each complete incoming frame, and each change of the connection, becomes a
// socket event handed to the event sink (on the I/O thread); the sink is
// expected to queue it for the main thread.
//
// A connection has its own frame assembler; connecting again, or closing,
// first ends the current connection, and no event of an ended connection is
// handed on afterwards. No time-out ends an idle link. Writes never raise
// SIGPIPE. Every failure on the I/O thread becomes an event or a log line.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/channel/byte_buffer.h"
#include "host/channel/frame_assembler.h"

namespace host {

// The local event ids.
struct Protocal {
  static constexpr int Connect = 101;        // connected; an empty buffer
  static constexpr int Exception = 102;      // closed after an error; the id as a u16
  static constexpr int Disconnect = 103;     // the server ended the stream; the id as a u16
  static constexpr int ConnectFailer = 104;  // the connect itself failed; the id as a u16
};

enum class DisType { Exception = 0, Disconnect = 1 };

// Turns a host name into numeric addresses ("127.0.0.1", "::1"); empty when
// there are none. Called on the I/O thread.
class HostResolver {
 public:
  virtual ~HostResolver() = default;
  virtual std::vector<std::string> Resolve(const std::string& host) = 0;
};

// Numeric addresses as they are; other names through the system resolver.
std::unique_ptr<HostResolver> MakeSystemResolver();

class SocketClient {
 public:
  static constexpr std::size_t MAX_READ = 8192;
  static constexpr std::size_t kMaxMessageBytes = kMaxFramePayload;

  using EventSink = std::function<void(int id, std::shared_ptr<ByteBuffer> data)>;
  // Receives the client's error lines (from any thread).
  using ErrorLog = std::function<void(std::string_view)>;

  SocketClient(EventSink sink, ErrorLog log,
               std::unique_ptr<HostResolver> resolver = MakeSystemResolver());
  ~SocketClient();  // OnRemove
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Starts the I/O thread (again, after OnRemove).
  void OnRegister();
  // Closes, then stops and joins the I/O thread.
  void OnRemove();
  // Ends the current connection, if any, without an event.
  void Close();

  // Ends the current connection, then resolves and connects on the I/O
  // thread. A name without addresses logs "host invalid" and gives no event;
  // a failed connect logs and gives ConnectFailer.
  void ConnectServer(const std::string& host, int port);
  // Sends one frame holding `message`. Throws std::length_error (after an
  // error line) and sends nothing when it is over kMaxMessageBytes; logs and
  // drops it when not connected.
  void WriteMessage(std::span<const std::uint8_t> message);
  // Sends the buffer's bytes as one frame, closing the buffer.
  void SendMessage(ByteBuffer& buffer);
  void SessionSend(std::span<const std::uint8_t> bytes) { WriteMessage(bytes); }

  // True from the Connect event until the connection ends.
  bool IsConnected() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host
