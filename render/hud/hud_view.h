#pragma once
// HudView: the texts and ratios the HUD shows for one frame — score, best or "NEW BEST", the fire,
// graze and reverse labels, the heat multiplier and the power-up rings — built from the snapshot,
// whose timed-effect views it reads as they are.
#include <array>
#include <optional>
#include <string>

#include "sim/run_snapshot.h"

namespace podem {

struct HudRing {
  bool active = false;
  double ratio = 0;
  double expiring = 0;
};

struct HudView {
  std::string scoreLabel;
  std::string bestLabel;
  double bestBlaze = 0;
  std::optional<std::string> fireLabel;
  std::optional<std::string> grazeLabel;
  std::optional<std::string> reverseLabel;
  std::optional<std::string> heatLabel;
  double heatRatio = 0;
  bool resonanceActive = false;
  // By slot: resonance, slow motion, fire, bolt, rush.
  std::array<HudRing, 5> rings;

  static HudView build(const RunSnapshot& snapshot);
};

}  // namespace podem
