#include "testing/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace testkit {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

int BoundSocket() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  // Port 0 asks the system for a free port; PortOf reads the choice back.
  sockaddr_in address = Loopback(0);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("bind to 127.0.0.1 failed");
  }
  return fd;
}

int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// Waits until `fd` or the wake pipe is readable; false once woken.
bool WaitReadable(int fd, int wake) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
  // The wait has no time limit, so the wake pipe is what ends an idle one. A signal just restarts
  // it.
  while (poll(fds, 2, -1) < 0) {
    if (errno != EINTR) return false;
  }
  // When both are readable the wake wins, so pending data cannot delay the shutdown.
  return (fds[1].revents & POLLIN) == 0;
}

}  // namespace

struct LoopbackServer::Peer {
  int fd = -1;  // closed by the reader thread once a reset is asked for
  Bytes received;
  bool eof = false;
  bool resetRequested = false;
  bool readerDone = false;
  std::thread reader;
};

LoopbackServer::LoopbackServer() {
  listener_ = BoundSocket();
  port_ = PortOf(listener_);
  if (listen(listener_, 16) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
    close(listener_);
    throw std::runtime_error("listen failed");
  }
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  const char byte = 0;
  (void)!write(wake_[1], &byte, 1);
  // The acceptor goes first, since it alone adds peers; after this peers_ cannot change during the
  // loop.
  acceptor_.join();
  for (auto& peer : peers_) {
    peer->reader.join();
    // A descriptor is closed only after its reader has ended; -1 marks one that a reset already
    // closed.
    if (peer->fd >= 0) close(peer->fd);
  }
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

void LoopbackServer::AcceptLoop() {
  while (WaitReadable(listener_, wake_[0])) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    // The unique_ptr keeps the Peer's address fixed when the vector grows; the reader and At's
    // callers hold raw pointers to it.
    auto& peer = peers_.emplace_back(std::make_unique<Peer>());
    peer->fd = fd;
    // fd is set before the thread starts, because ReadLoop uses it without the lock.
    peer->reader = std::thread([this, raw = peer.get()] { ReadLoop(*raw); });
    changed_.notify_all();
  }
}

void LoopbackServer::ReadLoop(Peer& peer) {
  std::uint8_t chunk[4096];
  while (WaitReadable(peer.fd, wake_[0])) {
    const ssize_t count = recv(peer.fd, chunk, sizeof chunk, 0);
    if (count < 0 && errno == EINTR) continue;
    std::lock_guard lock(mutex_);
    if (count <= 0) {
      // Reset's shutdown ends recv just as a closing peer does; the flag tells them apart, so a
      // requested reset is not reported as eof.
      if (peer.resetRequested) {
        close(peer.fd);  // with zero linger: a reset
        peer.fd = -1;
      } else {
        peer.eof = true;
      }
      peer.readerDone = true;
      changed_.notify_all();
      return;
    }
    peer.received.insert(peer.received.end(), chunk, chunk + count);
    changed_.notify_all();
  }
}

template <class Done>
bool LoopbackServer::WaitFor(std::chrono::milliseconds wait, Done done) const {
  std::unique_lock lock(mutex_);
  // The predicate runs with mutex_ held, so it must use HasPeer and PeerAt; At would lock the same
  // mutex again.
  return changed_.wait_for(lock, wait, done);
}

LoopbackServer::Peer* LoopbackServer::At(int index) const {
  std::lock_guard lock(mutex_);
  if (!HasPeer(index)) throw std::out_of_range("no connection " + std::to_string(index));
  return &PeerAt(index);
}

bool LoopbackServer::HasPeer(int index) const {
  return index >= 0 && index < static_cast<int>(peers_.size());
}

LoopbackServer::Peer& LoopbackServer::PeerAt(int index) const {
  return *peers_[static_cast<std::size_t>(index)];
}

bool LoopbackServer::WaitForConnections(int count, std::chrono::milliseconds wait) {
  return WaitFor(wait, [&] { return static_cast<int>(peers_.size()) >= count; });
}

int LoopbackServer::connectionCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(peers_.size());
}

bool LoopbackServer::Send(int index, std::span<const std::uint8_t> bytes) {
  Peer* peer = At(index);
  int fd;
  {
    // The lock covers only this copy: send may block, and the reader needs mutex_ to store
    // incoming bytes.
    std::lock_guard lock(mutex_);
    fd = peer->fd;
  }
  if (fd < 0) return false;
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(sent));
  }
  return true;
}

bool LoopbackServer::WaitForBytes(int index, std::size_t count, std::chrono::milliseconds wait) {
  return WaitFor(wait, [&] { return HasPeer(index) && PeerAt(index).received.size() >= count; });
}

LoopbackServer::Bytes LoopbackServer::Received(int index) const {
  Peer* peer = At(index);
  std::lock_guard lock(mutex_);
  return peer->received;
}

bool LoopbackServer::WaitForEof(int index, std::chrono::milliseconds wait) {
  return WaitFor(wait, [&] { return HasPeer(index) && PeerAt(index).eof; });
}

// Shuts only the write side, so the reader thread goes on receiving what the peer still sends.
void LoopbackServer::Close(int index) { shutdown(At(index)->fd, SHUT_WR); }

void LoopbackServer::Reset(int index) {
  // A zero linger time makes the close send a reset instead of a FIN. The
  // reader thread owns the descriptor while it runs: shutting the read side
  // wakes it, and it does the close.
  Peer* peer = At(index);
  std::unique_lock lock(mutex_);
  if (peer->fd < 0) return;
  const linger abort{1, 0};
  setsockopt(peer->fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  // A finished reader can no longer do the close, so it happens here.
  if (peer->readerDone) {
    close(peer->fd);
    peer->fd = -1;
    return;
  }
  peer->resetRequested = true;
  shutdown(peer->fd, SHUT_RD);
  // Waiting releases mutex_, which the reader needs for its close. It normally returns once the
  // descriptor is gone, or after the time-out.
  changed_.wait_for(lock, kDefaultWait, [&] { return peer->fd < 0; });
}

int LoopbackServer::ClosedPort() {
  const int fd = BoundSocket();
  const int port = PortOf(fd);
  // The socket never listened, so connecting to the port is refused unless something else takes
  // it.
  close(fd);
  return port;
}

}  // namespace testkit
