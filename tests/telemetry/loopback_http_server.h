// LoopbackHttpServer: a tiny HTTP/1.1 server on 127.0.0.1 (a free port) for the reporter tests.
// Each connection is served on its own thread. It answers every request with a chosen status and records
// method, headers and body. It never listens on any other address.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace podem {

struct ReceivedRequest {
  std::string requestLine;
  std::string headers;
  std::string body;
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
    worker_ = std::thread([this] { serve(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    worker_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  void answerWith(int status) { status_ = status; }

  std::vector<ReceivedRequest> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  // Calls pump (e.g. the sender's advance) until `count` requests have arrived; false if they
  // have not arrived after a generous wait.
  bool waitFor(size_t count, const std::function<void()>& pump) {
    for (int i = 0; i < 20000; ++i) {
      if (requests().size() >= count) return true;
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      // A client may hold a connection open without sending (a transfer nobody advances), so
      // each connection is served on its own and gives up after a while.
      timeval limit{2, 0};
      setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      connections_.emplace_back([this, connection] { handle(connection); });
    }
  }

  void handle(int connection) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t bodyLength = 0;
    while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + bodyLength) {
      ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      data.append(buffer, static_cast<size_t>(got));
      if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
        bodyLength = contentLength(data.substr(0, headerEnd));
      }
    }
    if (headerEnd != std::string::npos) {
      size_t lineEnd = data.find("\r\n");
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back({data.substr(0, lineEnd), data.substr(lineEnd + 2, headerEnd - lineEnd - 2),
                           data.substr(headerEnd + 4, bodyLength)});
    }
    std::string answer = "HTTP/1.1 " + std::to_string(status_.load()) +
                         " Answer\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(connection);
  }

  static size_t contentLength(const std::string& headers) {
    std::string lower;
    for (char c : headers) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t at = lower.find("content-length:");
    return at == std::string::npos ? 0 : std::stoul(headers.substr(at + 15));
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> status_{200};
  std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread worker_;
};

}  // namespace podem
