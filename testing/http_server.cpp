#include "testing/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace testkit {
namespace {

constexpr int kPollMillis = 20;
constexpr int kReadTimeoutMillis = 2000;

const char* ReasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

bool SendAll(int socket, const char* data, std::size_t size) {
  while (size > 0) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into a failed call instead of a SIGPIPE that could end the test process.
    const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// The request line's path, once the whole header has arrived.
std::optional<std::string> ReadRequestPath(int connection) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd ready{connection, POLLIN, 0};
    // Without a time-out, a client that sends nothing would block the serving thread and the
    // destructor's join.
    if (::poll(&ready, 1, kReadTimeoutMillis) <= 0) return std::nullopt;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0 || request.size() > 64 * 1024) return std::nullopt;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t start = request.find(' ');
  const std::size_t end = request.find(' ', start + 1);
  if (start == std::string::npos || end == std::string::npos) return std::nullopt;
  // In "GET /a HTTP/1.1" the blanks are at 3 and 6, so this takes 2 characters from 4: "/a".
  return request.substr(start + 1, end - start - 1);
}

}  // namespace

HttpServer::HttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("HttpServer: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reports.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error(std::string("HttpServer: cannot listen: ") + std::strerror(errno));
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Loop(); });
}

HttpServer::~HttpServer() {
  // Must come before the join: Loop and HoldOpen run until they see the flag, which they check
  // between short polls. The listener is closed last because the thread still uses it.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

void HttpServer::Serve(std::string path, Route route) {
  std::lock_guard lock(mutex_);
  routes_.insert_or_assign(std::move(path), std::move(route));
}

std::string HttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::optional<HttpServer::Route> HttpServer::Find(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto found = routes_.find(path);
  if (found == routes_.end()) return std::nullopt;
  // Returns a copy, so Serve can replace the route while the old one is being sent.
  return found->second;
}

void HttpServer::Loop() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (::poll(&ready, 1, kPollMillis) <= 0) continue;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
  }
}

void HttpServer::Answer(int connection) {
  const std::optional<std::string> path = ReadRequestPath(connection);
  if (!path) return;
  ++requests_;
  const Route route = Find(*path).value_or(Route{404, "not found", std::nullopt, std::nullopt});
  const std::string header =
      "HTTP/1.1 " + std::to_string(route.status) + " " + ReasonOf(route.status) +
      "\r\nContent-Length: " + std::to_string(route.body.size()) +
      "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
  if (!SendAll(connection, header.data(), header.size())) return;
  const std::size_t size = std::min({route.body.size(), route.cutAfter.value_or(route.body.size()),
                                     route.stallAfter.value_or(route.body.size())});
  if (!SendAll(connection, route.body.data(), size)) return;
  if (route.stallAfter) HoldOpen(connection);
  ::shutdown(connection, SHUT_WR);
}

void HttpServer::HoldOpen(int connection) const {
  char buffer[256];
  while (!stopping_) {
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, kPollMillis) == 0) continue;
    if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;  // the client closed
  }
}

}  // namespace testkit
