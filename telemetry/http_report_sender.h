// HttpReportSender: posts run reports as text/plain to the collection endpoint with libcurl.
// Ordinary sends only start a transfer on a multi handle that advance() moves on from the game
// thread, so no frame ever waits on the network; the closing send runs to completion but for at
// most two seconds and counts only a 2xx answer. TLS certificates and host names are verified.
#pragma once

#include <string>
#include <vector>

namespace podem {

inline constexpr long kClosingSendLimitMs = 2000;

class HttpReportSender {
 public:
  explicit HttpReportSender(std::string endpoint);
  ~HttpReportSender();
  HttpReportSender(const HttpReportSender&) = delete;
  HttpReportSender& operator=(const HttpReportSender&) = delete;

  // The RunReporter's send operation.
  bool send(const std::string& body, bool closing);
  // Moves unfinished transfers on without waiting; call once per frame or step.
  void advance();
  // Transfers started and not yet finished.
  size_t pending() const { return transfers_.size(); }

 private:
  void* newRequest(const std::string& body, long timeoutMs) const;

  std::string endpoint_;
  void* multi_ = nullptr;
  std::vector<void*> transfers_;
};

// The collection endpoint: the PODEM_REPORT_URL environment variable when set and not empty,
// otherwise the default built in; empty (reporting off) when neither is an http(s) address.
std::string reportEndpoint();

}  // namespace podem
