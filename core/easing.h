// The two standard eases every part of the game uses on a progress p: smoothstep p²(3 − 2p) and
// easeOutCubic 1 − (1 − p)³, both on p clamped to [0, 1]. The simulation's timed effects and the
// drawing layers ease with the same functions, so what is drawn follows what is simulated.
#pragma once

namespace podem {

double smoothstep(double p);

// A NaN progress reads as 0.
double easeOutCubic(double p);

}  // namespace podem
