// LoopbackHttpServer: a real HTTP/1.1 server on 127.0.0.1 for tests, on a
// thread of its own, answering every connection with one fixed reply until it
// is destroyed. It records each request as it came in (request line, headers,
// body). Silent mode accepts and reads the request but never answers (a
// service that hangs). Every wait inside is bounded; the destructor stops it.
//
// refusingPort() gives a port that refuses connections (bound, not listening)
// for as long as the returned socket stays open.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

struct Reply {
  int status = 200;
  std::string body;
  bool declareLength = true;  // false: no Content-Length, the body ends when the connection closes
  bool silent = false;        // true: never answer
};

inline int boundSocket(int* port, bool listening) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (listening && ::listen(fd, 16) != 0)) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

// A socket bound to a loopback port and not listening; close it when done.
inline int refusingPort(int* port) { return boundSocket(port, false); }

inline bool readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) == 1;
}

// One request as it came in (request line, headers, and the body its
// Content-Length announces), reading while data comes within `ms` and, when
// given, until *stop is set.
inline std::string readRequest(int c, int ms, const std::atomic<bool>* stop = nullptr) {
  std::string in;
  char buf[4096];
  size_t need = std::string::npos;
  while (in.size() < need && !(stop && *stop) && readable(c, ms)) {
    ssize_t n = ::read(c, buf, sizeof buf);
    if (n <= 0) break;
    in.append(buf, static_cast<size_t>(n));
    size_t end = in.find("\r\n\r\n");
    if (end != std::string::npos && need == std::string::npos) {
      size_t length = 0;
      size_t cl = in.find("Content-Length: ");
      if (cl != std::string::npos && cl < end)
        length = std::strtoul(in.c_str() + cl + 16, nullptr, 10);
      need = end + 4 + length;
    }
  }
  return in;
}

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(Reply reply) : reply_(std::move(reply)) {
    fd_ = boundSocket(&port_, true);
    if (fd_ >= 0) thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int c : held_) ::close(c);
    if (fd_ >= 0) ::close(fd_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool started() const { return fd_ >= 0; }
  int port() const { return port_; }
  // The service's base address on this server.
  std::string base(const std::string& path = "/Brume/index.php") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    while (!stop_) {
      if (!readable(fd_, 20)) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string in = readRequest(c, 2000, &stop_);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(in);
      }
      if (reply_.silent) {
        held_.push_back(c);  // closed by the destructor
        continue;
      }
      answer(c);
      ::close(c);
    }
  }

  void answer(int c) {
    std::string head = "HTTP/1.1 " + std::to_string(reply_.status) +
                       (reply_.status == 200 ? " OK" : " Error") + "\r\n";
    if (reply_.declareLength)
      head += "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    const std::string out = head + reply_.body;
    // The client may hang up early (a body over its cap): no SIGPIPE.
    for (size_t sent = 0; sent < out.size() && !stop_;) {
      ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  Reply reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> held_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace loopback
