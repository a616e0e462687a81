/*
 * Exercises the HTTP sender against a loopback server. A closing send, with true as second
 * argument, returns whether the answer was 2xx. An ordinary send returns true even when the server
 * answers 500 or cannot be reached, and its transfer moves on as advance() is called.
 */
#include "telemetry/http/http_report_sender.h"

#include <gtest/gtest.h>

#include "tests/telemetry/loopback_http_server.h"

namespace podem {
namespace {

TEST(HttpReportSender, ClosingSendCountsOnlyA2xxAnswer) {
  LoopbackHttpServer server;
  HttpReportSender sender(server.url());
  const std::pair<int, bool> cases[] = {{200, true}, {204, true}, {302, false}, {404, false}, {503, false}};
  for (auto [status, accepted] : cases) {
    server.answerWith(status);
    EXPECT_EQ(sender.send("{\"event\":\"run_end\"}", true), accepted) << status;
  }
  EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST(HttpReportSender, OrdinarySendsProgressWhenAdvanced) {
  LoopbackHttpServer server;
  server.answerWith(500);
  HttpReportSender sender(server.url());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(sender.send("report " + std::to_string(i), false));
  ASSERT_TRUE(server.waitFor(3, [&] { sender.advance(); }));
  while (sender.pending() > 0) sender.advance();
  std::vector<std::string> bodies;
  for (const ReceivedRequest& request : server.requests()) bodies.push_back(request.body);
  // Ordinary transfers may arrive in any order, so the bodies are sorted before they are compared.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"report 0", "report 1", "report 2"}));
}

TEST(HttpReportSender, UnreachableOrMissingEndpointFailsQuietly) {
  // The inner server is destroyed before the send, so nothing listens on its port any more.
  std::string closedPort;
  {
    LoopbackHttpServer gone;
    closedPort = gone.url();
  }
  HttpReportSender unreachable(closedPort);
  EXPECT_FALSE(unreachable.send("x", true));
  EXPECT_TRUE(unreachable.send("x", false));
  HttpReportSender none("");
  EXPECT_FALSE(none.send("x", true));
}

}  // namespace
}  // namespace podem
