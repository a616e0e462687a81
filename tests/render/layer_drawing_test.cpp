// Drawing rules of the arena layers, checked through the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"
#include "render/arena/craft_layer.h"
#include "render/arena/hazard_layer.h"
#include "render/hud/hud_layer.h"

namespace podem {
namespace {

// Gives each test a fresh recording canvas and a three-orbit frame that draws into it. Tests
// change the frame or a view, call one layer, and count the recorded calls; the record grows until
// clear is called.
class LayerDrawingTest : public ::testing::Test {
 protected:
  RecordingSurface surface{620, 920};
  // Members are built in the order declared: this reference needs the surface, and the frame below
  // needs this reference.
  RecordingCanvas& canvas = surface.recorder();
  ArenaFrame frame{canvas,
                   canvas,
                   baseConfig(),
                   lanesForOrbitCount(3),
                   ArenaLayout::compute(620, 920, {64, 108, 152}),
                   RingGeometry{},
                   5.0};

  // Gives the ring geometry one entry for each of the three orbits in the frame.
  void SetUp() override { frame.rings.lanes.resize(3); }

  // Matches a whole log entry, arguments included, so a colour must be spelled exactly as it was
  // drawn.
  std::size_t countOf(const std::string& call) const {
    // One local copy supplies both iterators, so they belong to the same container.
    auto log = canvas.log();
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
  }

  std::size_t countStartingWith(const std::string& prefix) const {
    auto log = canvas.log();
    // Asking rfind to search from position 0 lets it match only at the very start of the entry.
    return static_cast<std::size_t>(std::count_if(
        log.begin(), log.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
  }

  // A craft on the inner orbit at angle 0, with the outer lane next; tests change only the fields
  // they are about.
  static CraftView craft() {
    CraftView view;
    view.angle = 0;
    view.radius = 64;
    view.lane = Lane::Inner;
    view.nextLane = Lane::Outer;
    return view;
  }
};

TEST_F(LayerDrawingTest, HazardStagesAddCoreShardsAndTheActiveBand) {
  Hazard hazard;
  hazard.id = "p:0";
  hazard.lane = Lane::Far;
  hazard.angle = 1;
  hazard.angleWidth = 0.3;
  hazard.startTime = 10;
  hazard.endTime = 11;
  const struct {
    double t;
    // With 32 shards the guide stage is 1 + 2 * 32 = 65 arcs. The core shards make it 73, and the
    // band makes it 74 while the hazard is active, from 10 to 11. After the end only the band
    // goes.
    std::size_t arcs;  // guide + 2 per shard (+ 8 core shards) (+ band)
  } cases[] = {{8.0, 0}, {9.0, 65}, {9.9, 73}, {10.5, 74}, {11.1, 73}};
  for (const auto& c : cases) {
    // Counts add up over calls, so without this each stage would include the arcs of the stages
    // before it.
    canvas.clear();
    frame.runTime = c.t;
    HazardLayer::drawHazards(frame, {hazard});
    EXPECT_EQ(canvas.count("arc"), c.arcs) << c.t;
  }
  EXPECT_EQ(countOf("setStrokeStyle(\"#ffbd4a\")") > 0, true);  // the far lane's colour
}

TEST_F(LayerDrawingTest, ShattersTakeFireColoursOnlyWhenBurnt) {
  ShatterBurst burst{"p:0", Lane::Inner, 1, 0.3, "burn", 0.1};
  HazardLayer::drawShatters(frame, {burst});
  EXPECT_GT(countOf("setStrokeStyle(\"#ff8a2a\")"), 0u);
  canvas.clear();
  // The same burst with another cause: the fire colour must go and the lane's own colour take its
  // place.
  burst.cause = "absorb";
  HazardLayer::drawShatters(frame, {burst});
  EXPECT_EQ(countOf("setStrokeStyle(\"#ff8a2a\")"), 0u);
  EXPECT_GT(countOf("setStrokeStyle(\"#ff5b7c\")"), 0u);
  canvas.clear();
  // At this age the burst is over, and not even a state change may reach the canvas.
  burst.age = 0.45;
  HazardLayer::drawShatters(frame, {burst});
  EXPECT_TRUE(canvas.calls().empty());
}

TEST_F(LayerDrawingTest, TrailNeedsTwoPointsAndFillsOneQuadPerPair) {
  CraftView view = craft();
  // A single point has no partner to form a quad with.
  view.trail = {{64, 0, 0.1}};
  CraftLayer::drawTrail(frame, view);
  EXPECT_EQ(canvas.count("fill"), 0u);
  view.trail = {{64, 0, 0.2}, {63, 5, 0.1}, {62, 10, 0.0}, {61, 15, 0.0}};
  CraftLayer::drawTrail(frame, view);
  // Four points make three neighbouring pairs. The canvas was not cleared, but the one-point trail
  // added no fills.
  EXPECT_EQ(canvas.count("fill"), 3u);
  EXPECT_EQ(countOf("setGlobalAlpha(0)"), 0u);  // means of two alphas are never both zero here
}

TEST_F(LayerDrawingTest, ShieldArcsOnePerCharge) {
  const int charges[] = {0, 1, 4};
  for (int n : charges) {
    canvas.clear();
    CraftView view = craft();
    // Switching hides the next-orbit guide, whose strokes would otherwise be counted with the
    // shield arcs.
    view.isSwitching = true;
    view.shieldCharges = n;
    view.shieldMaxCharges = 4;
    CraftLayer::drawPlayer(frame, view);
    // The colour is set once for the whole set of arcs, and not at all without charges.
    EXPECT_EQ(countOf("setStrokeStyle(\"#b76bff\")"), n > 0 ? 1u : 0u);
    EXPECT_EQ(canvas.count("stroke"), static_cast<std::size_t>(n) + 1) << n;  // arcs + bow line
  }
}

TEST_F(LayerDrawingTest, BowLineAndNextOrbitGuideFollowTheirConditions) {
  CraftView view = craft();
  view.isSwitching = true;
  // Zero stands for the middle of a turn, when the craft has no direction for a bow line to show.
  view.speedSign = 0;
  CraftLayer::drawPlayer(frame, view);
  EXPECT_EQ(canvas.count("stroke"), 0u);  // no guide while switching, no bow line mid-turn
  canvas.clear();
  view.isSwitching = false;
  view.speedSign = 1;
  CraftLayer::drawPlayer(frame, view);
  EXPECT_EQ(canvas.count("stroke"), 3u);  // rail, arc, bow line
  EXPECT_EQ(countStartingWith("setGlobalCompositeOperation(lighter)"), 1u);
}

TEST_F(LayerDrawingTest, PopupsAtOneSpotStackUpward) {
  CraftView view = craft();
  // Three equal popups would land on top of each other if the layer did not move them apart.
  for (int i = 0; i < 3; ++i) view.popups.push_back(ScorePopup{2, "pattern", 0, 100, 0});
  CraftLayer::drawScorePopups(frame, view);
  std::vector<double> heights;
  for (const RecordedCall& call : canvas.calls()) {
    // For fillText the arguments are text, x and y, recorded as strings; index 2 is the height.
    if (call.name == "fillText") heights.push_back(std::stod(call.args[2]));
  }
  ASSERT_EQ(heights.size(), 3u);
  // Canvas y grows downward, so a positive difference means the later popup sits higher, by 24
  // units at the frame's scale.
  EXPECT_NEAR(heights[0] - heights[1], 24 * frame.k(), 1e-6);
  EXPECT_NEAR(heights[1] - heights[2], 24 * frame.k(), 1e-6);
}

TEST_F(LayerDrawingTest, SmallHudDropsLabelsButKeepsTheScore) {
  HudView view;
  view.scoreLabel = "5";
  view.bestLabel = "BEST 9";
  view.fireLabel = "FIRE";
  // The first radius decides what fits: 79 is under the label limit of 80 but still has room for
  // the best line, which leaves score and best.
  frame.layout.orbitRadii = {79, 120, 160};
  HudLayer::drawText(frame, view, true);
  EXPECT_EQ(canvas.count("fillText"), 2u);
  canvas.clear();
  // Below the limit for the best line too, so only the score is left.
  frame.layout.orbitRadii = {77, 120, 160};
  HudLayer::drawText(frame, view, true);
  EXPECT_EQ(canvas.count("fillText"), 1u);
  canvas.clear();
  frame.layout.orbitRadii = {100, 120, 160};
  HudLayer::drawText(frame, view, true);
  EXPECT_EQ(canvas.count("fillText"), 3u);
}

TEST_F(LayerDrawingTest, HudRingsLeaveInactiveSlotsEmpty) {
  HudView view;
  view.rings[1] = {true, 0.5, 0};
  // Active with nothing remaining: the track is still drawn, but no arc for the remaining part.
  view.rings[4] = {true, 0.0, 0};
  HudLayer::drawRings(frame, view);
  EXPECT_EQ(canvas.count("stroke"), 3u);  // two tracks, one remaining part
  HudLayout layout = HudLayout::forRadius(frame.laneRadius(0));
  auto arcs = canvas.calls();
  std::vector<double> radii;
  for (const RecordedCall& call : arcs) {
    if (call.name == "arc") radii.push_back(std::stod(call.args[2]));
  }
  ASSERT_EQ(radii.size(), 3u);
  // Slot 1 draws its track and then its remaining part, so index 0 is the track of slot 1 and
  // index 2 the track of slot 4.
  EXPECT_NEAR(radii[0], layout.ringRadius(1), 1e-9);
  EXPECT_NEAR(radii[2], layout.ringRadius(4), 1e-9);
}

}  // namespace
}  // namespace podem
