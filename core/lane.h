// Lane: the three orbits the craft can circle on, and the lane-list rules every part of the
// game shares (the pendulum switching rule, cyclic and neighbour lanes, lanes by number), and the
// lane references patterns are written against. A session plays on the first two or all three
// lanes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace podem {

enum class Lane { Inner, Outer, Far };

// A pattern's lanes relative to its entry lane: A the entry lane, B its neighbour, C the third.
enum class LaneRef { A, B, C };

using LaneList = std::vector<Lane>;

struct LaneSwitch {
  Lane lane;
  int direction;
};

inline constexpr std::array<Lane, 3> kAllLanes = {Lane::Inner, Lane::Outer, Lane::Far};

// "inner", "outer" or "far".
inline const char* laneName(Lane lane) {
  constexpr std::array<const char*, 3> kNames = {"inner", "outer", "far"};
  return kNames[static_cast<std::size_t>(lane)];
}

inline std::optional<Lane> laneFromName(std::string_view name) {
  for (Lane lane : kAllLanes) {
    if (name == laneName(lane)) return lane;
  }
  return std::nullopt;
}

// The first n lanes from the centre outwards; any count other than 2 gives all three.
inline LaneList lanesForOrbitCount(int orbitCount) {
  return LaneList(kAllLanes.begin(), kAllLanes.begin() + (orbitCount == 2 ? 2 : 3));
}

// Position in the list; a lane outside the list is a programming fault.
inline std::size_t lanePosition(Lane lane, const LaneList& lanes) {
  const auto found = std::find(lanes.begin(), lanes.end(), lane);
  if (found == lanes.end()) {
    throw std::invalid_argument(std::string("Lane not in lane list: ") + laneName(lane));
  }
  return static_cast<std::size_t>(found - lanes.begin());
}

// The pendulum rule: one step in the direction if that lane exists, otherwise one step back
// with the direction turned round.
inline LaneSwitch switchingRule(Lane lane, int direction, const LaneList& lanes) {
  const auto i = static_cast<long>(lanePosition(lane, lanes));
  const long forward = i + direction;
  if (forward >= 0 && forward < static_cast<long>(lanes.size())) {
    return {lanes[static_cast<std::size_t>(forward)], direction};
  }
  return {lanes[static_cast<std::size_t>(i - direction)], -direction};
}

// The lane after it, the last wrapping to the first.
inline Lane nextLaneCyclic(Lane lane, const LaneList& lanes) {
  return lanes[(lanePosition(lane, lanes) + 1) % lanes.size()];
}

// The lane after it if there is one, otherwise the lane before it.
inline Lane neighbourLane(Lane lane, const LaneList& lanes) {
  const std::size_t i = lanePosition(lane, lanes);
  return i + 1 < lanes.size() ? lanes[i + 1] : lanes[i - 1];
}

// The n-th lane counting from 1, or none.
inline std::optional<Lane> laneByNumber(int n, const LaneList& lanes) {
  if (n < 1 || n > static_cast<int>(lanes.size())) return std::nullopt;
  return lanes[static_cast<std::size_t>(n - 1)];
}

inline const char* laneRefName(LaneRef ref) {
  switch (ref) {
    case LaneRef::A:
      return "A";
    case LaneRef::B:
      return "B";
    case LaneRef::C:
      return "C";
  }
  return "A";
}

}  // namespace podem
