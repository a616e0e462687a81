// The run's star losses: which near star each falling star and each saucer visit takes, and
// when it is gone. A pure function of sky time; the sky count, the falling star and the
// saucer's prey are all read from this one list.
#pragma once

#include <string>
#include <vector>

namespace podem {

enum class StarLossKind { Fall, Theft };

struct StarLoss {
  double at = 0;  // sky time at which the star is gone
  StarLossKind kind = StarLossKind::Fall;
  long long index = 0;  // number of the fall or saucer visit, from 0
  std::string key;      // the near star taken
};

// Every loss whose fall or visit has begun by t, in the order the stars go. Each near star is
// taken at most once; an event that finds nothing left takes nothing and is not listed. The
// list is rebuilt only when a new fall or visit begins (a one-entry cache per thread).
std::vector<StarLoss> starLosses(double t);

}  // namespace podem
