/*
 * Turns a finished pattern into at most one pickup of the asked kind. A closed gate returns before
 * anything is drawn; after it the draws run in a fixed order of spawn, bonus tier, lane and delay.
 * Adding, dropping or moving a draw shifts the later results of that kind's source for the same
 * seed. The hazard test follows the draws, so a candidate it rejects has used as many as one it
 * accepts. The context's pattern, lanes and configuration must be set.
 */
#include "sim/pickup_builder.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace podem {
namespace {

bool gateOpen(PickupKind kind, const SpawnContext& c) {
  const PickupConfig& section = pickupConfig(kind, *c.config);
  if (c.progressionScore < section.minScore) return false;
  if (kind == PickupKind::Shield && c.shieldCharges >= c.config->shield.maxCharges) return false;
  // For these two a chance of 0 closes the gate, so their sources are not drawn from at all; other
  // kinds still make the spawn draw.
  const bool mayBeSwitchedOff = kind == PickupKind::Warp || kind == PickupKind::Resonance;
  return !(mayBeSwitchedOff && section.spawnChance <= 0);
}

BonusTier drawTier(const SpawnContext& c, SeededRng& source) {
  const BonusConfig& bonus = c.config->bonus;
  if (c.forceStarBonus) return BonusTier::Star;
  // The chance grows with the stars lost: 3 missing at 0.1 each give 0.3, and none missing gives
  // 0, so no star is drawn.
  const double starChance = std::min(1.0, std::max(0, c.missingStars) * bonus.starChance);
  if (source.nextFloat() < starChance) return BonusTier::Star;
  // Tested after the star draw, so a forced rich bonus can still turn out a star.
  if (c.forceRichBonus) return BonusTier::Rich;
  return source.nextFloat() < bonus.richChance ? BonusTier::Rich : BonusTier::Standard;
}

Lane evenOdds(Lane first, Lane second, SeededRng& source) {
  return source.nextFloat() < 0.5 ? first : second;
}

// Teleports: one of the lanes other than E, uniformly.
Lane drawOtherLane(const SpawnContext& c, SeededRng& source) {
  // Needs a lane other than E in the list; with none, size() - 1 below would wrap around.
  LaneList others;
  for (Lane lane : *c.lanes) {
    if (lane != c.entryLane) others.push_back(lane);
  }
  const double u = source.nextFloat();
  // With two other lanes, u = 0.7 gives floor(1.4) = 1. The min keeps the index in range should
  // the product round up to the size.
  const auto index = std::min(others.size() - 1, static_cast<std::size_t>(std::floor(u * others.size())));
  return others[index];
}

// Rich and star bonuses take the reachable lane without a draw; the other cases spend exactly one.
Lane drawLane(PickupKind kind, BonusTier tier, const SpawnContext& c, SeededRng& source) {
  switch (kind) {
    case PickupKind::Warp:
    case PickupKind::Resonance:
      return evenOdds(c.entryLane, c.reachableLane, source);
    case PickupKind::Bonus:
      return tier == BonusTier::Standard ? evenOdds(c.entryLane, c.reachableLane, source) : c.reachableLane;
    case PickupKind::Teleport:
      return drawOtherLane(c, source);
    default:
      return evenOdds(c.entryLane, c.nextLane, source);
  }
}

std::optional<int> scoreValueOf(PickupKind kind, BonusTier tier, const GameConfig& config) {
  switch (kind) {
    case PickupKind::Bonus:
      if (tier == BonusTier::Star) return config.bonus.starScoreValue;
      return tier == BonusTier::Rich ? config.bonus.richScoreValue : config.bonus.scoreValue;
    case PickupKind::Drift:
      return config.drift.scoreValue;
    case PickupKind::Warp:
      return config.warp.scoreValue;
    case PickupKind::Reverse:
      return config.reverse.scoreValue;
    // Teleports land here too: the collector pays them straight from the configuration.
    default:
      return std::nullopt;
  }
}

// Closed intervals: a hazard touching the padded window counts.
bool hazardNear(const PatternInstance& pattern, Lane lane, double from, double to) {
  return std::any_of(pattern.hazards.begin(), pattern.hazards.end(), [&](const Hazard& hazard) {
    return hazard.lane == lane && hazard.startTime <= to && hazard.endTime >= from;
  });
}

std::string pickupId(const PatternInstance& pattern, PickupKind kind, double startTime) {
  // Rounds to the nearest millisecond: 12.3456 s gives 12346.
  const auto ms = static_cast<long long>(std::floor(startTime * 1000 + 0.5));
  return pattern.id + ":" + pickupKindName(kind) + ":" + std::to_string(ms);
}

}  // namespace

std::optional<Pickup> buildPickup(PickupKind kind, const SpawnContext& c, SeededRng& source) {
  if (!gateOpen(kind, c)) return std::nullopt;
  const PickupConfig& section = pickupConfig(kind, *c.config);
  if (source.nextFloat() > section.spawnChance) return std::nullopt;

  Pickup pickup;
  pickup.kind = kind;
  if (kind == PickupKind::Bonus) pickup.tier = drawTier(c, source);
  const Lane lane = drawLane(kind, pickup.tier, c, source);
  // For a teleport the drawn lane is the exit, and the pickup itself sits on the entry lane.
  pickup.lane = kind == PickupKind::Teleport ? c.entryLane : lane;
  double start = c.pattern->endTime + source.range(section.postPatternDelayMin, section.postPatternDelayMax);
  // A bonus off the entry lane needs a tap to reach, so its window opens later.
  if (kind == PickupKind::Bonus && lane != c.entryLane) start += c.config->bonus.tapLead;
  pickup.startTime = start;
  pickup.endTime = start + section.windowDuration;

  const double from = pickup.startTime - section.hazardPadding;
  const double to = pickup.endTime + section.hazardPadding;
  // The two lanes differ only for a teleport, where both mouths must be clear of hazards.
  if (hazardNear(*c.pattern, pickup.lane, from, to) || hazardNear(*c.pattern, lane, from, to)) {
    return std::nullopt;
  }

  pickup.id = pickupId(*c.pattern, kind, start);
  pickup.scoreValue = scoreValueOf(kind, pickup.tier, *c.config);
  // Where the craft will be when the window opens: at speed 2 with 1.5 s to go, 3 ahead of its
  // present angle.
  pickup.angle = normalizeAngle(c.craftAngle + c.angularSpeed * (start - c.now));
  if (kind == PickupKind::Teleport) {
    // The exit lies ahead in the direction of travel; a speed of 0 counts as forward.
    const double sign = c.angularSpeed < 0 ? -1 : 1;
    const double exitAngle = normalizeAngle(pickup.angle + sign * c.config->teleport.skipAngle);
    pickup.ends = std::array<TeleportMouth, 2>{TeleportMouth{c.entryLane, pickup.angle},
                                               TeleportMouth{lane, exitAngle}};
  }
  return pickup;
}

}  // namespace podem
