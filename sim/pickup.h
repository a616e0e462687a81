// Pickup: the record of one reward placed between patterns, shared by all eleven kinds, and
// the kind table (names in the spawn arbiter's order, each kind's configuration section).
// The run session keeps one list of pickups per kind and copies them into its snapshot; the
// pickup builders create them and the arena drawing reads them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_config.h"
#include "core/lane.h"

namespace podem {

// In the spawn arbiter's order: candidates are built and walked in this order.
enum class PickupKind { Shield, Reverse, Fire, Bolt, Slowmo, Rush, Teleport, Drift, Warp, Resonance, Bonus };

inline constexpr std::array<PickupKind, 11> kPickupKindOrder = {
    PickupKind::Shield, PickupKind::Reverse,   PickupKind::Fire,     PickupKind::Bolt,
    PickupKind::Slowmo, PickupKind::Rush,      PickupKind::Teleport, PickupKind::Drift,
    PickupKind::Warp,   PickupKind::Resonance, PickupKind::Bonus};

enum class BonusTier { Standard, Rich, Star };

// One mouth of a teleport.
struct TeleportMouth {
  Lane lane = Lane::Inner;
  double angle = 0;
};

struct Pickup {
  PickupKind kind = PickupKind::Bonus;
  std::string id;           // "<pattern id>:<kind>:<startTime in ms>"
  Lane lane = Lane::Inner;  // teleports: the first mouth's lane
  double startTime = 0;     // the collection window opens
  double endTime = 0;       // startTime + windowDuration
  double angle = 0;         // teleports: the first mouth's angle
  bool collected = false;   // teleports: used
  bool missed = false;
  BonusTier tier = BonusTier::Standard;              // bonus only
  std::optional<int> scoreValue;                     // bonus, drift, warp and reverse
  std::optional<std::array<TeleportMouth, 2>> ends;  // teleport only: entry lane first
};

// "shield", "reverse", ... as the launch parameters and event names write them.
const char* pickupKindName(PickupKind kind);
std::optional<PickupKind> pickupKindFromName(std::string_view name);
// The key of the pickup's id in its events: "bonusId", "teleportId", ...
std::string pickupIdKey(PickupKind kind);
const char* bonusTierName(BonusTier tier);

// The kind's configuration section as the common pickup fields.
const PickupConfig& pickupConfig(PickupKind kind, const GameConfig& config);

// The configuration a session uses when a kind is forced: that kind always passes its gate
// and its spawn draw, and a forced shield starts the run without charges.
GameConfig forcedPickupConfig(const GameConfig& config, PickupKind kind);

// The forced kind: the "force" setting, else a bonus when a rich or star bonus is forced.
std::optional<PickupKind> forcedPickupKind(const std::optional<std::string>& forcedPickup,
                                           bool forceRichBonus, bool forceStarBonus);

// The angular window that collects it (rich and star bonuses use the narrow one).
double collectWindow(const Pickup& pickup, const GameConfig& config);

// Collectable from startTime up to and including endTime + missGrace; missed after that.
bool windowOpen(const Pickup& pickup, double runTime, const GameConfig& config);
bool windowPassed(const Pickup& pickup, double runTime, const GameConfig& config);

// The craft on the pickup's lane within its angular window. Teleports: the first mouth so
// touched, by index; other kinds answer 0 when touched.
std::optional<std::size_t> touchedAt(const Pickup& pickup, Lane craftLane, double craftAngle,
                                     const GameConfig& config);

}  // namespace podem
