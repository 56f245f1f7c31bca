#pragma once
// A TCP server on 127.0.0.1 for tests: listens on a free port, accepts
// connections in the background and lets the test read from, write to,
// close or reset each one. Every wait is bounded by a time-out.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace testkit {

class LoopbackServer {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr std::chrono::milliseconds kDefaultWait{5000};

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }

  // Waits until `count` connections have been accepted.
  bool WaitForConnections(int count, std::chrono::milliseconds wait = kDefaultWait);
  int connectionCount() const;

  // Writes all of `bytes` to connection `index` (0 = the first accepted).
  bool Send(int index, std::span<const std::uint8_t> bytes);
  // Waits until connection `index` is accepted and has received at least
  // `count` bytes. The calls that do not wait throw std::out_of_range for a
  // connection not accepted yet.
  bool WaitForBytes(int index, std::size_t count, std::chrono::milliseconds wait = kDefaultWait);
  Bytes Received(int index) const;
  // Waits until connection `index` is accepted and its peer has closed its side.
  bool WaitForEof(int index, std::chrono::milliseconds wait = kDefaultWait);
  // An orderly close (the peer reads end of stream) or a reset (RST).
  void Close(int index);
  void Reset(int index);

  // A port on 127.0.0.1 that nothing listens on (bound, then released).
  static int ClosedPort();

 private:
  struct Peer;
  void AcceptLoop();
  void ReadLoop(Peer& peer);
  Peer* At(int index) const;
  // Both with mutex_ held.
  bool HasPeer(int index) const;
  Peer& PeerAt(int index) const;
  template <class Done>
  bool WaitFor(std::chrono::milliseconds wait, Done done) const;

  int listener_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};  // a pipe that ends the background threads
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::thread acceptor_;
};

}  // namespace testkit
