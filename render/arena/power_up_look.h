#pragma once
// PowerUpLook: the state of the timed power-ups and arena changers as the drawing layers need it
// (active, ratio of time left, expiry flicker, wave ages, shield charges, the reverse flip). The
// renderer fills it from the run snapshot; the HUD rings, trail, craft and effect layers read it.
#include <limits>

namespace podem {

struct PowerUpLook {
  struct Timed {
    bool active = false;
    double remaining = 0;
    double duration = 0;
    double intensity = 0;
    double expiring = 0;
    double waveAge = std::numeric_limits<double>::infinity();  // slow-motion wave, burn wave or zap wave

    // Time left over the duration, 0 when inactive or without a duration.
    double ratio() const;
  };

  Timed slowmo;
  Timed rush;
  Timed fire;
  Timed bolt;
  Timed resonance;
  int resonanceMultiplier = 1;

  int shieldCharges = 0;
  int shieldMaxCharges = 0;
  bool invulnerable = false;
  double hitWaveAge = std::numeric_limits<double>::infinity();

  double direction = 1;  // the arena's direction of travel
  double speedSign = 1;
  bool reversed = false;
  bool flipping = false;
  double flipProgress = 0;
};

}  // namespace podem
