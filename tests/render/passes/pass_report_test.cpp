// The console's disturbance and fog reports.
#include "render/passes/pass_report.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

// The flag is looked at first: even with a state at hand, a switched-off flag is what gets
// reported. A missing state means "never ran" only while the flag is on.
TEST(PassReportTest, SaysWhenTheFlagIsOffOrThePassNeverRan) {
  EXPECT_EQ(crtReportText(CrtState{}, false), "flag is off");
  EXPECT_EQ(fogReportText(std::nullopt, false), "flag is off");
  EXPECT_EQ(crtReportText(std::nullopt, true), "never ran");
  EXPECT_EQ(fogReportText(std::nullopt, true), "never ran");
}

TEST(PassReportTest, GivesTheStateAsJson) {
  // The texts are compared whole, so key order and decimals count: presence has four places.
  EXPECT_EQ(crtReportText(CrtState{0.6, 620, 920, true, 2, true}, true),
            R"({"presence":0.6000,"pixelWidth":620,"pixelHeight":920,"exempting":{"craft":true,"beams":2},)"
            R"("applied":true})");
  // The radius has three places; 12.896 is 0.0208 of the 620 width.
  EXPECT_EQ(
      fogReportText(FogState{0.25, 12.896, 620, 920, false, "none"}, true),
      R"({"presence":0.2500,"radius":12.896,"pixelWidth":620,"pixelHeight":920,"applied":false,"path":"none"})");
}

}  // namespace
}  // namespace podem
