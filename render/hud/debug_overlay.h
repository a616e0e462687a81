#pragma once
// DebugOverlay: the diagnostic box in the top-left corner (frame rate, seed, score, difficulty,
// pattern, strain and the sky's star count), shown while the debug launch flag is on.
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace podem {

struct DebugValues {
  bool enabled = false;
  double fps = 0;
  std::string seed;
  long score = 0;
  double difficulty = 0;
  double speed = 1;
  double reaction = 0;
  int chain = 0;
  std::string pattern = "-";
  double strain = 0;
  int alive = 0;
  int total = 0;
  int restored = 0;
};

class DebugOverlay {
 public:
  static std::vector<std::string> lines(const DebugValues& values);
  static void draw(Canvas& c, const DebugValues& values);
};

}  // namespace podem
