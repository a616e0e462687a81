/*
 * Ties each pickup kind to its name and configuration section, and decides when and where a pickup
 * can be collected. Event keys and launch names come from one name table, and read-only and
 * writable sections from one switch, so a new kind needs an entry in both and in the header's
 * order list. The time and angle tests only read the pickup; they do not mark it collected or
 * missed.
 */
#include "sim/pickup.h"

#include <type_traits>

#include "core/angles.h"

namespace podem {
namespace {

// One switch for both the read-only and the writable section.
template <typename Config>
auto sectionOf(PickupKind kind, Config& config)
    -> std::conditional_t<std::is_const_v<Config>, const PickupConfig&, PickupConfig&> {
  switch (kind) {
    case PickupKind::Shield:
      return config.shield;
    case PickupKind::Reverse:
      return config.reverse;
    case PickupKind::Fire:
      return config.fire;
    case PickupKind::Bolt:
      return config.bolt;
    case PickupKind::Slowmo:
      return config.slowmo;
    case PickupKind::Rush:
      return config.rush;
    case PickupKind::Teleport:
      return config.teleport;
    case PickupKind::Drift:
      return config.drift;
    case PickupKind::Warp:
      return config.warp;
    case PickupKind::Resonance:
      return config.resonance;
    case PickupKind::Bonus:
      return config.bonus;
  }
  // Reached only by a value outside the enum; the function must still return a reference to
  // something.
  return config.bonus;
}

}  // namespace

const char* pickupKindName(PickupKind kind) {
  // Indexed by the enum's value, so the names must stay in the enum's order.
  constexpr std::array<const char*, 11> kNames = {"shield", "reverse",   "fire",     "bolt",
                                                  "slowmo", "rush",      "teleport", "drift",
                                                  "warp",   "resonance", "bonus"};
  return kNames[static_cast<std::size_t>(kind)];
}

// Searches the name table backwards, kind by kind. The match is exact, case included, and an
// unknown name gives nothing.
std::optional<PickupKind> pickupKindFromName(std::string_view name) {
  for (PickupKind kind : kPickupKindOrder) {
    if (name == pickupKindName(kind)) return kind;
  }
  return std::nullopt;
}

std::string pickupIdKey(PickupKind kind) {
  return std::string(pickupKindName(kind)) + "Id";
}

const char* bonusTierName(BonusTier tier) {
  constexpr std::array<const char*, 3> kNames = {"standard", "rich", "star"};
  return kNames[static_cast<std::size_t>(tier)];
}

const PickupConfig& pickupConfig(PickupKind kind, const GameConfig& config) {
  return sectionOf(kind, config);
}

GameConfig forcedPickupConfig(const GameConfig& config, PickupKind kind) {
  // Works on a copy, so the caller's configuration keeps its own values.
  GameConfig forced = config;
  PickupConfig& section = sectionOf(kind, forced);
  section.minScore = 0;
  // The builder still makes its spawn draw, but no draw up to 1 exceeds this chance. It also keeps
  // warp and resonance from counting as switched off.
  section.spawnChance = 1;
  // The builder's gate refuses a shield at full charges, so a run that began with them could block
  // the forced kind.
  if (kind == PickupKind::Shield) forced.shield.startingCharges = 0;
  return forced;
}

std::optional<PickupKind> forcedPickupKind(const std::optional<std::string>& forcedPickup,
                                           bool forceRichBonus, bool forceStarBonus) {
  // A given name wins even when it is unknown: the answer is then empty and the bonus flags are
  // not looked at.
  if (forcedPickup) return pickupKindFromName(*forcedPickup);
  if (forceRichBonus || forceStarBonus) return PickupKind::Bonus;
  return std::nullopt;
}

double collectWindow(const Pickup& pickup, const GameConfig& config) {
  if (pickup.kind == PickupKind::Bonus && pickup.tier != BonusTier::Standard) {
    return config.bonus.richAngularWindow;
  }
  return pickupConfig(pickup.kind, config).angularWindow;
}

bool windowOpen(const Pickup& pickup, double runTime, const GameConfig& config) {
  return pickup.startTime <= runTime && !windowPassed(pickup, runTime, config);
}

// The comparison is strict: with endTime 12 and missGrace 0.5 the pickup is still open at 12.5 and
// passed just after. windowOpen relies on this, so the two are never true together.
bool windowPassed(const Pickup& pickup, double runTime, const GameConfig& config) {
  return runTime > pickup.endTime + pickupConfig(pickup.kind, config).missGrace;
}

std::optional<std::size_t> touchedAt(const Pickup& pickup, Lane craftLane, double craftAngle,
                                     const GameConfig& config) {
  const double window = collectWindow(pickup, config);
  auto touches = [&](Lane lane, double angle) {
    return lane == craftLane && shortestAngularDistance(craftAngle, angle) <= window;
  };
  // Without mouths there is one place to test. With them, the index returned tells the collector
  // which mouth was entered.
  if (!pickup.ends) return touches(pickup.lane, pickup.angle) ? std::optional<std::size_t>(0) : std::nullopt;
  for (std::size_t i = 0; i < pickup.ends->size(); ++i) {
    if (touches((*pickup.ends)[i].lane, (*pickup.ends)[i].angle)) return i;
  }
  return std::nullopt;
}

}  // namespace podem
