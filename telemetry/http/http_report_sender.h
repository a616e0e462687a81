// HttpReportSender: posts run reports as text/plain to the collection endpoint with libcurl. The
// game reaches it through the HTTP report module; the tests link it.
// Ordinary sends only start a transfer on a multi handle that advance() moves on from the game
// thread, so no frame ever waits on the network; the closing send runs to completion but for at
// most two seconds and counts only a 2xx answer. TLS certificates and host names are verified.
#pragma once

#include <string>
#include <vector>

#include "telemetry/report_transport.h"

namespace podem {

inline constexpr long kClosingSendLimitMs = 2000;

class HttpReportSender : public ReportTransport {
 public:
  explicit HttpReportSender(std::string endpoint);
  ~HttpReportSender() override;
  HttpReportSender(const HttpReportSender&) = delete;
  HttpReportSender& operator=(const HttpReportSender&) = delete;

  bool send(const std::string& body, bool closing) override;
  void advance() override;
  std::size_t pending() const override { return transfers_.size(); }

 private:
  void* newRequest(const std::string& body, long timeoutMs) const;

  std::string endpoint_;
  void* multi_ = nullptr;
  std::vector<void*> transfers_;
};

}  // namespace podem
