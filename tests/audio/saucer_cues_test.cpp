/*
 * Checks how a saucer sighting, compared with the memory of the previous one, becomes a beep, a
 * caught cue and a hum level. The caller keeps the state: each result carries the memory to pass
 * to the next call. The table covers single comparisons, and the last test sends a whole visit
 * through that chain.
 */
#include "audio/saucer_cues.h"

#include <gtest/gtest.h>

#include <vector>

#include "sky/saucer.h"

namespace podem {
namespace {

using Phase = SaucerPhase;

// An empty memory means nothing was seen before, and an empty saucer means there is none now. The
// last three fields are the expected cues.
struct CueCase {
  const char* what;
  std::optional<SaucerCueMemory> memory;
  std::optional<SaucerSighting> saucer;
  bool beep;
  bool caught;
  double hum;
};

TEST(SaucerCuesTest, Cases) {
  // A beep needs lamps lower than remembered: 0.95 to 0.02 beeps, while 0.4 to 0.45 or an
  // unchanged 0.4 does not. Caught needs a remembered phase other than Hauling followed by
  // Hauling, so a first sight never counts. The hum is the haul held within 0 to 1 whatever the
  // phase, so 1.4 gives 1 and -0.2 gives 0.
  const CueCase cases[] = {
      {"no saucer", SaucerCueMemory{0.5, Phase::Hunting}, std::nullopt, false, false, 0},
      {"first sight: nothing to compare", std::nullopt, SaucerSighting{0.1, Phase::Hauling, 0.2}, false,
       false, 0.2},
      {"lamps wrapped", SaucerCueMemory{0.95, Phase::Hunting}, SaucerSighting{0.02, Phase::Hunting, 0}, true,
       false, 0},
      {"lamps moved on", SaucerCueMemory{0.4, Phase::Hunting}, SaucerSighting{0.45, Phase::Hunting, 0}, false,
       false, 0},
      {"same frame drawn twice", SaucerCueMemory{0.4, Phase::Hunting}, SaucerSighting{0.4, Phase::Hunting, 0},
       false, false, 0},
      {"starts hauling", SaucerCueMemory{0.4, Phase::Hunting}, SaucerSighting{0.45, Phase::Hauling, 0.01},
       false, true, 0.01},
      {"arrives hauling", SaucerCueMemory{0.4, Phase::Arriving}, SaucerSighting{0.45, Phase::Hauling, 0},
       false, true, 0},
      {"keeps hauling", SaucerCueMemory{0.4, Phase::Hauling}, SaucerSighting{0.45, Phase::Hauling, 0.6},
       false, false, 0.6},
      {"leaves", SaucerCueMemory{0.4, Phase::Hauling}, SaucerSighting{0.45, Phase::Leaving, 1}, false, false,
       1},
      {"haul beyond 1 hums at 1", SaucerCueMemory{0.4, Phase::Hauling},
       SaucerSighting{0.45, Phase::Hauling, 1.4}, false, false, 1},
      {"haul below 0 is silent", SaucerCueMemory{0.4, Phase::Hunting},
       SaucerSighting{0.45, Phase::Hunting, -0.2}, false, false, 0},
  };
  for (const CueCase& c : cases) {
    const SaucerCues cues = saucerCues(c.saucer, c.memory);
    EXPECT_EQ(cues.beep, c.beep) << c.what;
    EXPECT_EQ(cues.caught, c.caught) << c.what;
    EXPECT_DOUBLE_EQ(cues.hum, c.hum) << c.what;
    // Memory survives only while a saucer is seen; losing sight of it clears the memory.
    EXPECT_EQ(cues.remember.has_value(), c.saucer.has_value()) << c.what;
    if (c.saucer) {
      EXPECT_EQ(cues.remember->lamps, c.saucer->lamps) << c.what;
      EXPECT_EQ(cues.remember->phase, c.saucer->phase) << c.what;
    }
  }
}

TEST(SaucerCuesTest, MemoryClearedByAPauseForgetsTheHunt) {
  std::optional<SaucerCueMemory> memory =
      saucerCues(SaucerSighting{0.3, Phase::Hunting, 0}, std::nullopt).remember;
  memory = saucerCues(std::nullopt, memory).remember;  // paused: no saucer consulted
  // Had the Hunting memory been kept, this change to Hauling would count as caught; after the
  // clearing it is a first sight.
  EXPECT_FALSE(saucerCues(SaucerSighting{0.35, Phase::Hauling, 0.1}, memory).caught);
}

// Steps through the first saucer visit of the sky at 60 steps a second, as drawn.
TEST(SaucerCuesTest, BeepsAtEachWrapOfTheLampsAboutEveryOnePointOneEightSecondsWhileHovering) {
  // Searches in steps of 0.05 s, so the visit found may already be up to that far along.
  double start = 0;
  while (!activeVisit(start)) start += 0.05;
  std::optional<SaucerCueMemory> memory;
  std::vector<double> hoveringBeeps;
  int beeps = 0;
  int wraps = 0;
  // A negative value marks that there is no earlier frame, as lamps are not compared at first
  // sight. The wraps are counted here separately from the cues, to check the beeps against.
  double previousLamps = -1;
  for (double t = start; activeVisit(t); t += 1.0 / 60.0) {
    const auto saucer = saucerAt(620, 920, t, nullptr);
    ASSERT_TRUE(saucer.has_value());
    const SaucerCues cues = saucerCues(SaucerSighting{saucer->lamps, saucer->phase, saucer->haul}, memory);
    memory = cues.remember;
    if (previousLamps >= 0 && saucer->lamps < previousLamps) ++wraps;
    previousLamps = saucer->lamps;
    if (!cues.beep) continue;
    ++beeps;
    // Only beeps at full hover enter the spacing check, while the total above covers the whole
    // visit.
    if (saucer->hover == 1) hoveringBeeps.push_back(t);
  }
  EXPECT_EQ(beeps, wraps);
  // Three beeps give two intervals, so the loop below cannot pass for want of anything to compare.
  ASSERT_GE(hoveringBeeps.size(), 3U);
  for (std::size_t i = 1; i < hoveringBeeps.size(); ++i) {
    // The period is 1 / 0.85, about 1.176 s. A beep falls on a drawn frame, which can shift an
    // interval by up to one frame, and 1.5 frames leaves some slack.
    EXPECT_NEAR(hoveringBeeps[i] - hoveringBeeps[i - 1], 1 / 0.85, 1.5 / 60) << i;
  }
}

}  // namespace
}  // namespace podem
