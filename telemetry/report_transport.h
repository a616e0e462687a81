// ReportTransport: carries run reports to the collection endpoint. The HTTP transport lives in a
// module of its own, loaded only when reporting is on (see HttpReportModule), so the game does not
// load the network and TLS libraries before its first frame. The game session owns one.
#pragma once

#include <cstddef>
#include <string>

namespace podem {

class ReportTransport {
 public:
  virtual ~ReportTransport() = default;

  // The RunReporter's send operation.
  virtual bool send(const std::string& body, bool closing) = 0;
  // Moves unfinished transfers on without waiting; call once per frame or step.
  virtual void advance() = 0;
  // Transfers started and not yet finished.
  virtual std::size_t pending() const = 0;
};

}  // namespace podem
