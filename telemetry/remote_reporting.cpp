/*
 * Connects the reporter's send operation to the transport and passes each update step to both;
 * without an endpoint there is no transport and every send answers false.
 */
#include "telemetry/remote_reporting.h"

#include "store/launch_arguments.h"
#include "telemetry/random_hex.h"

namespace podem {

RemoteReporting::RemoteReporting(const LaunchSettings& launch, KeyValueStore* store,
                                 std::function<std::string()> mode, std::string endpoint)
    : sender_(endpoint.empty() ? nullptr : HttpReportModule::open(endpoint)),
      reporter_(
          !launch.reportingOff && !endpoint.empty(), kGameVersion, kDesktopPlatform,
          [this](const std::string& body, bool closing) { return sender_ && sender_->send(body, closing); },
          store, randomHex),
      sink_(reporter_, std::move(mode)) {
  // Comes last because recovering a run may already send through sender_ and the lambda above.
  reporter_.recover();
}

void RemoteReporting::update(double dt, bool playing) {
  if (sender_) sender_->advance();
  reporter_.update(dt, playing);
}

}  // namespace podem
