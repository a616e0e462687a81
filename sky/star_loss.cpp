#include "sky/star_loss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "patterns/keyed_hash.h"
#include "sky/sky_star.h"
#include "sky/sky_timetable.h"

namespace podem {

namespace {

// Falls only take stars from the upper part of the sky, where a fall has room to be seen.
constexpr double kFallHeightLimit = 0.62;

// Near star indices an event may take, in candidate order.
using Candidates = std::vector<int>;

const Candidates& fallCandidates() {
  static const Candidates candidates = [] {
    Candidates c;
    for (int i = 0; i < kRunStarCount; ++i) {
      if (baseHeightFraction(kNearLayer, i) < kFallHeightLimit) c.push_back(i);
    }
    return c;
  }();
  return candidates;
}

const Candidates& theftCandidates() {
  static const Candidates candidates = [] {
    Candidates c(kRunStarCount);
    for (int i = 0; i < kRunStarCount; ++i) c[i] = i;
    return c;
  }();
  return candidates;
}

class LossWalk {
 public:
  // Takes a star for the event keyed by choiceKey, if one is left among the candidates.
  void take(const Candidates& candidates, const std::string& choiceKey, StarLoss loss) {
    std::vector<int> choosable;
    for (int i : candidates) {
      if (!taken_[i]) choosable.push_back(i);
    }
    if (choosable.empty()) return;
    const auto n = static_cast<double>(choosable.size());
    const auto position =
        std::min(choosable.size() - 1, static_cast<std::size_t>(std::floor(keyedUnit(choiceKey) * n)));
    const int star = choosable[position];
    taken_[star] = true;
    ++takenCount_;
    loss.key = nearStarKey(star);
    losses_.push_back(std::move(loss));
  }

  bool canTakeMore(const Candidates& candidates) const {
    for (int i : candidates) {
      if (!taken_[i]) return true;
    }
    return false;
  }

  bool skyEmptied() const { return takenCount_ == kRunStarCount; }
  std::vector<StarLoss> release() { return std::move(losses_); }

 private:
  std::array<bool, kRunStarCount> taken_{};
  int takenCount_ = 0;
  std::vector<StarLoss> losses_;
};

double fallEnd(long long f) {
  return kFallingStarEvent.firstStart + static_cast<double>(f) * kFallingStarEvent.period +
         kFallingStarEvent.duration;
}

double visitEnd(long long v) {
  return slotStart(kSaucerVisitEvent, v) + kSaucerVisitEvent.duration;
}

// Merges the falls and visits begun so far in order of their end (falls first at equal
// times, so a fall during a visit can change the visit's prey). Stops as soon as no later
// event could take anything, which keeps this bounded however late t is.
std::vector<StarLoss> walkLosses(long long falls, long long visits) {
  LossWalk walk;
  long long f = 0;
  long long v = 0;
  while (!walk.skyEmptied()) {
    const bool fallsLeft = f < falls && walk.canTakeMore(fallCandidates());
    const bool visitsLeft = v < visits;
    if (!fallsLeft && !visitsLeft) break;
    if (fallsLeft && (!visitsLeft || fallEnd(f) <= visitEnd(v))) {
      walk.take(fallCandidates(), "fall-" + std::to_string(f), {fallEnd(f), StarLossKind::Fall, f, {}});
      ++f;
    } else {
      walk.take(theftCandidates(), "saucer-prey-" + std::to_string(v),
                {visitEnd(v), StarLossKind::Theft, v, {}});
      ++v;
    }
  }
  return walk.release();
}

struct LossCache {
  long long falls = -1;
  long long visits = -1;
  std::vector<StarLoss> losses;
};

}  // namespace

std::vector<StarLoss> starLosses(double t) {
  if (!std::isfinite(t) || t <= 0) return {};
  thread_local LossCache cache;
  const long long falls = periodicBegun(t, kFallingStarEvent);
  const long long visits = slotsBegun(t, kSaucerVisitEvent);
  if (falls != cache.falls || visits != cache.visits) {
    cache = {falls, visits, walkLosses(falls, visits)};
  }
  return cache.losses;
}

}  // namespace podem
