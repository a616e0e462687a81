#pragma once
// CollapseCurve: how far the game-over collapse has gone at a given age (pull, shock ring, drain,
// dim, and the pacing of the game-over card). Pure; used by the collapse drawing and the overlay card.

namespace podem {

struct CollapseCurve {
  double collapse = 0;
  double shock = 0;
  double shockLight = 0;
  double drain = 0;
  double dim = 0;
  double score = 0;

  static CollapseCurve at(double age);
};

}  // namespace podem
