// GameConfig: the single tuning record of the game. Every gameplay constant lives here,
// grouped by section; the run session, the pattern generator and validator, the pickups and
// the presentation read it by section and field. The base record is compiled in; a session
// gets a copy with its difficulty preset applied (applyPreset), which only touches the
// `difficulty` section. Header-only data so the pattern code can read it without linking sim.
#pragma once

#include <string>
#include <vector>

#include "core/lane.h"

namespace podem {

struct PlayerConfig {
  double innerRadius = 64;
  double outerRadius = 108;
  double farRadius = 152;
  double playerRadius = 6;
  double transitionDuration = 0.2;
  double baseAngularSpeed = 1.55;
};

struct DifficultyConfig {
  double patternTimeScale = 1;
  double scoreScale = 95;
  double speedBase = 0.88;
  double speedGrowth = 0.57;
  double reactionBase = 0.68;
  double reactionReduction = 0.28;
  double reactionFloor = 0.42;
  double maxChainBase = 2;
  double maxChainGrowth = 4;
};

struct HazardConfig {
  double defaultWidth = 0.13;
  double minExecutionWindow = 0.24;
  double telegraphLeadTime = 1.15;
  double chargeDuration = 0.72;
  double expireDuration = 0.22;
  int shardCount = 32;
  int coreShardCount = 8;
  double shardAngularSpread = 0.46;
  double shatterDuration = 0.45;
  double shatterRadialSpread = 46;
  double burnSpreadMultiplier = 1.3;
  double driftSpeedRatio = 1;
};

// The fields every pickup section shares. The defaults are those of the timed power-ups.
struct PickupConfig {
  int minScore = 0;
  double spawnChance = 0;
  double radius = 8;
  double angularWindow = 0.5;
  double previewLeadTime = 0.85;
  double windowDuration = 1.35;
  double missGrace = 0.2;
  double fadeOutDuration = 0.35;
  double postPatternDelayMin = 0.34;
  double postPatternDelayMax = 0.64;
  double hazardPadding = 0.16;
};

struct BonusConfig : PickupConfig {
  int scoreValue = 3;
  double richChance = 0.17;
  int richScoreValue = 8;
  double richAngularWindow = 0.24;
  double tapLead = 0.7;
  double starChance = 0.4;
  int starScoreValue = 12;
};

struct SlowmoConfig : PickupConfig {
  double duration = 3;
  double timeScale = 0.55;
  double expiringWindow = 0.8;
  double waveDuration = 0.35;
};

struct RushConfig : PickupConfig {
  double duration = 3;
  double timeScale = 1.2;
  double expiringWindow = 0.8;
  double scorePerSecond = 2;
};

struct FireConfig : PickupConfig {
  double duration = 5;
  double expiringWindow = 0.9;
  int burnScore = 2;
  double burnWaveDuration = 0.28;
};

struct BoltConfig : PickupConfig {
  double duration = 2.5;
  double expiringWindow = 0.6;
  int zapScore = 2;
  double zapWaveDuration = 0.22;
};

struct ResonanceConfig : PickupConfig {
  double duration = 6;
  double expiringWindow = 0.9;
  double grazeMultiplier = 2;
};

struct WarpConfig : PickupConfig {
  int scoreValue = 8;
  double transitionDuration = 0.45;
};

struct TeleportConfig : PickupConfig {
  double skipAngle = 1.3;
  int scoreValue = 3;
  double arriveWaveDuration = 0.32;
};

struct ShieldConfig : PickupConfig {
  int startingCharges = 2;
  int maxCharges = 4;
  int absorbScore = 2;
  double knockbackAngle = 0.55;
  double knockbackDuration = 0.35;
  double invulnerabilityDuration = 0.45;
  double hitWaveDuration = 0.3;
};

struct DriftConfig : PickupConfig {
  int scoreValue = 8;
};

struct ReverseConfig : PickupConfig {
  int scoreValue = 8;
  double flipDuration = 0.36;
  double flipTimeScale = 0.34;
};

struct DeathConfig {
  double duration = 1.19;
  double timeScale = 0.15;
  double skipGrace = 0.3;
  int shardCount = 28;
  double shardSpread = 120;
  double shockwaveDuration = 0.47;
  double flashDuration = 0.094;
};

struct ShakeConfig {
  double duration = 0.18;
  double death = 14;
  double absorb = 7;
  double burn = 4;
  double graze = 1.6;
};

struct GrazeConfig {
  double window = 30;
  double approach = 0.12;
  int minPoints = 1;
  int maxPoints = 3;
  double flashDuration = 0.34;
  double heatDuration = 5.5;
  int maxMultiplier = 4;
};

// Sets the shared pickup fields of one section.
template <typename Section>
Section pickupSection(int minScore, double spawnChance, double delayMin, double delayMax,
                      double hazardPadding = 0.16) {
  Section section;
  section.minScore = minScore;
  section.spawnChance = spawnChance;
  section.postPatternDelayMin = delayMin;
  section.postPatternDelayMax = delayMax;
  section.hazardPadding = hazardPadding;
  return section;
}

inline BonusConfig defaultBonusConfig() {
  BonusConfig bonus = pickupSection<BonusConfig>(3, 0.49, 0.3, 0.58);
  bonus.windowDuration = 1.4;
  bonus.previewLeadTime = 0.8;
  bonus.angularWindow = 0.45;
  bonus.radius = 7;
  return bonus;
}

struct GameConfig {
  std::string version = "podem-mvp-0.8.0";
  std::string generationSalt = "podem-mvp-0.3.0";
  PlayerConfig player;
  DifficultyConfig difficulty;
  HazardConfig hazards;
  BonusConfig bonus = defaultBonusConfig();
  SlowmoConfig slowmo = pickupSection<SlowmoConfig>(5, 0.31, 0.32, 0.62);
  RushConfig rush = pickupSection<RushConfig>(6, 0.31, 0.34, 0.6, 0.28);
  FireConfig fire = pickupSection<FireConfig>(8, 0.34, 0.34, 0.64);
  WarpConfig warp = pickupSection<WarpConfig>(10, 0.18, 0.34, 0.64);
  BoltConfig bolt = pickupSection<BoltConfig>(12, 0.28, 0.34, 0.64);
  ShieldConfig shield = pickupSection<ShieldConfig>(12, 0.32, 0.34, 0.64);
  TeleportConfig teleport = pickupSection<TeleportConfig>(16, 0.13, 0.34, 0.64, 0.3);
  ResonanceConfig resonance = pickupSection<ResonanceConfig>(20, 0.13, 0.34, 0.64);
  ReverseConfig reverse = pickupSection<ReverseConfig>(20, 0.25, 0.34, 0.64);
  DriftConfig drift = pickupSection<DriftConfig>(22, 0.12, 0.34, 0.64);
  DeathConfig death;
  ShakeConfig shake;
  GrazeConfig graze;
};

// The compiled-in base record.
inline const GameConfig& baseConfig() {
  static const GameConfig config;
  return config;
}

// "inner" 64, "outer" 108, "far" 152 with the shipped values.
inline double laneRadius(Lane lane, const PlayerConfig& player) {
  switch (lane) {
    case Lane::Inner:
      return player.innerRadius;
    case Lane::Outer:
      return player.outerRadius;
    case Lane::Far:
      return player.farRadius;
  }
  return player.farRadius;
}

inline constexpr const char* kDefaultDifficulty = "pilot";

struct DifficultyPreset {
  const char* key;
  const char* label;
};

// The presets in menu order.
const std::vector<DifficultyPreset>& difficultyPresets();
bool isDifficultyKey(const std::string& key);

// A copy of the record with the preset's factors applied to its `difficulty` section; an
// unknown key (or "pilot") changes nothing.
GameConfig applyPreset(const GameConfig& base, const std::string& presetKey);

}  // namespace podem
