#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests of web
// clients. One thread serves one connection at a time, one request each;
// it stops, and the port closes, when the object goes.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace testkit {

class HttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    // Closes the connection after this many body bytes, although the header
    // announced the whole body.
    std::optional<std::size_t> cutAfter;
    // Sends this many body bytes, then nothing more, keeping the connection
    // open until the client closes it or the server goes.
    std::optional<std::size_t> stallAfter;
  };

  HttpServer();  // throws std::runtime_error when it cannot listen
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Unknown paths get 404.
  void Serve(std::string path, Route route);
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  int requests() const { return requests_.load(); }

 private:
  void Loop();
  void Answer(int connection);
  void HoldOpen(int connection) const;
  std::optional<Route> Find(const std::string& path);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::thread thread_;
};

}  // namespace testkit
