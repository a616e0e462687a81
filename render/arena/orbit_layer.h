#pragma once
// OrbitLayer: the lanes drawn as glowing orbits — halo, dark under-line, thin main line, turning ticks,
// the keyed bright arcs and the echo rings that leave each orbit. Drawn by the arena renderer (and the
// guide cards) through the frame's glow-band context.
#include "render/arena/arena_frame.h"

namespace podem {

struct OrbitStyle {
  double direction = 1;  // the arena's direction of travel, 1 or −1
  double breath = 0.12;  // pulse amount of the track alpha
  double swell = 0;      // radial swell in arena units
  bool orbitBreath = false;
  bool orbitEcho = true;
};

class OrbitLayer {
 public:
  static void draw(const ArenaFrame& frame, const OrbitStyle& style);

 private:
  static void drawOrbit(const ArenaFrame& frame, const OrbitStyle& style, std::size_t i);
  static void drawEcho(const ArenaFrame& frame, std::size_t i, double radius, const std::string& halo);
  static void drawTicks(const ArenaFrame& frame, std::size_t i, double radius, const std::string& colour);
  static void drawArcs(const ArenaFrame& frame, const OrbitStyle& style, std::size_t i, double radius,
                       const std::string& colour);
};

}  // namespace podem
