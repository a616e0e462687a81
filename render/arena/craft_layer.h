#pragma once
// CraftLayer: the player's craft and everything attached to it — the ribbon trail, the next-orbit
// guide, shield arcs and fire aura, the body, the score popups, and the death (shrinking craft,
// flash, shock ring, streaks). Drawn by the arena renderer from a CraftView of the snapshot.
#include <string>
#include <vector>

#include "render/arena/arena_frame.h"
#include "sim/effects_store.h"
#include "sim/score_popup.h"

namespace podem {

struct CraftView {
  double angle = 0;
  double radius = 64;  // arena units
  Lane lane = Lane::Inner;
  Lane nextLane = Lane::Inner;
  bool isSwitching = false;
  std::vector<TrailPoint> trail;
  double heatMultiplier = 1;
  bool fireActive = false;
  double fireIntensity = 0;
  double fireExpiring = 0;
  bool slowmoActive = false;
  double slowmoExpiring = 0;
  int shieldCharges = 0;
  int shieldMaxCharges = 0;
  bool invulnerable = false;
  double difficulty = 0;  // normalised
  double direction = 1;   // the reverse state's direction
  double speedSign = 1;
  bool deathActive = false;
  double deathProgress = 0;
  bool gameOver = false;
  std::string seed;
  long score = 0;
  std::vector<ScorePopup> popups;
};

class CraftLayer {
 public:
  // The craft's point, riding its orbit's bent shape.
  static ScreenPoint craftPoint(const ArenaFrame& frame, const CraftView& craft);

  static void drawTrail(const ArenaFrame& frame, const CraftView& craft);
  static void drawPlayer(const ArenaFrame& frame, const CraftView& craft);
  static void drawDeathExplosion(const ArenaFrame& frame, const CraftView& craft);
  static void drawScorePopups(const ArenaFrame& frame, const CraftView& craft);

 private:
  static void drawNextOrbitTrack(const ArenaFrame& frame, const CraftView& craft);
  static void drawAuraAndShield(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p, double size);
  static void drawBody(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p, double size);
  // The burst of streaks flying out from the craft's point.
  static void drawStreaks(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p);
  static void drawDyingPlayer(const ArenaFrame& frame, const CraftView& craft, ScreenPoint p, double size);
};

}  // namespace podem
