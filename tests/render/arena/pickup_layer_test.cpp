/*
 * Checks when a pickup can be seen, and the shape of the line that joins a teleport's two mouths.
 * Visibility is tested directly as a function of time and of the collected and missed flags. The
 * link is tested by drawing a whole layer onto a recording canvas and reading the curve's control
 * point back.
 */
#include "render/arena/pickup_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

TEST(PickupLayerTest, VisibleFromThePreviewUntilTheLongerOfGraceAndFade) {
  PickupConfig config;  // lead 0.85, grace 0.2, fade-out 0.35
  Pickup pickup;
  pickup.startTime = 10;
  pickup.endTime = 11.35;
  const struct {
    double t;
    bool visible;
  } cases[] = {{9.14, false}, {9.2, true}, {10.5, true}, {11.6, true}, {11.69, true}, {11.71, false}};
  // The window opens at 10 - 0.85 = 9.15 and closes at 11.35 + 0.35 = 11.70, as the fade outlasts
  // the grace. The sample at 11.6 lies past the end of the grace at 11.55 and is still visible.
  for (const auto& c : cases) EXPECT_EQ(PickupLayer::visibility(pickup, config, c.t) > 0, c.visible) << c.t;
  EXPECT_DOUBLE_EQ(PickupLayer::visibility(pickup, config, 10.5), 1.0);
  pickup.collected = true;
  // Either flag hides the pickup at once, even at a time when it would be fully visible.
  EXPECT_EQ(PickupLayer::visibility(pickup, config, 10.5), 0.0);
  pickup.collected = false;
  pickup.missed = true;
  EXPECT_EQ(PickupLayer::visibility(pickup, config, 10.5), 0.0);
}

class TeleportLinkTest : public ::testing::Test {
 protected:
  RecordingSurface surface{620, 920};
  RecordingCanvas& canvas = surface.recorder();
  // The frame's time of 10.5 falls inside the teleport's 10 to 11, so the link is drawn. It is
  // built from canvas and must stay declared after it.
  ArenaFrame frame{canvas,
                   canvas,
                   baseConfig(),
                   lanesForOrbitCount(3),
                   ArenaLayout::compute(620, 920, {64, 108, 152}),
                   RingGeometry{},
                   10.5};

  // Distance of the link's control point from the midpoint of its mouths, and that midpoint's
  // distance from the centre.
  std::pair<double, double> bend(Lane lane, double a, double b) {
    // One ring entry for each of the three orbits has to exist before the layer is drawn.
    frame.rings.lanes.resize(3);
    RunSnapshot snapshot;
    Pickup teleport;
    teleport.kind = PickupKind::Teleport;
    teleport.id = "t:teleport:1";
    teleport.startTime = 10;
    teleport.endTime = 11;
    teleport.ends = std::array<TeleportMouth, 2>{TeleportMouth{lane, a}, TeleportMouth{lane, b}};
    snapshot.teleports = {teleport};
    canvas.clear();
    PickupLayer::draw(frame, snapshot);
    ScreenPoint p = frame.layout.at(a, laneRadius(lane, frame.config.player));
    ScreenPoint q = frame.layout.at(b, laneRadius(lane, frame.config.player));
    double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    for (const RecordedCall& call : canvas.calls()) {
      if (call.name != "quadraticCurveTo") continue;
      double cx = std::stod(call.args[0]), cy = std::stod(call.args[1]);
      // The second value is the distance between the mouths, so a caller can state the bow as a
      // share of it. Only the first curve drawn is measured.
      return {std::hypot(cx - mx, cy - my), std::hypot(p.x - q.x, p.y - q.y)};
    }
    // Negative values mark that no curve was drawn; the checks below cannot pass with them.
    return {-1, -1};
  }
};

TEST_F(TeleportLinkTest, BowsTowardTheCentreByAtMostAFifth) {
  auto [farBend, farSpan] = bend(Lane::Far, 0, M_PI / 2);
  // The mouths are a quarter turn apart on the far orbit, and the link bows by the full fifth of
  // their distance.
  EXPECT_NEAR(farBend, 0.2 * farSpan, 1e-6);
  auto [innerBend, innerSpan] = bend(Lane::Inner, 0, 0.5);
  // Without this check a collapsed pair of mouths would also give a zero bow. In arena units the
  // midpoint lies at 64 * cos(0.25), about 62, just inside the inner orbit, and the link stays
  // straight.
  EXPECT_GT(innerSpan, 0);
  EXPECT_NEAR(innerBend, 0, 1e-9);
}

}  // namespace
}  // namespace podem
